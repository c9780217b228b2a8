#include "PackageVerifier.h"

#include "SafeFiles.h"
#include "hostpath/HostPath.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ORN {

namespace {

constexpr size_t kMaxAnchorBytes = 1 << 20;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

bool usable(EVP_PKEY* key) {
    if (EVP_PKEY_is_a(key, "RSA")) return EVP_PKEY_get_bits(key) >= 2048;
    if (EVP_PKEY_is_a(key, "EC")) {
        char group[64] = {0};
        size_t len = 0;
        if (EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &len) != 1)
            return false;
        const std::string g(group);
        return g == "prime256v1" || g == "P-256" || g == "secp384r1" || g == "P-384";
    }
    return false;
}

// The anchor's text, when the file and its directory may be trusted.
bool readAnchor(std::string& text, std::string& why, std::string& detail) {
    const std::string file = hostPath(kTrustedKeysFile);
    const std::string dir = file.substr(0, file.find_last_of('/'));
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
        why = verify::kNoAnchor;
        detail = file + ": " + std::strerror(errno);
        return false;
    }
    if (!safefiles::trustedDirectory(dir, true, detail)) {
        why = verify::kAnchorUnsafe;
        return false;
    }
    const int fd = safefiles::openNoFollow(file, O_RDONLY);
    if (fd < 0) {
        why = S_ISLNK(st.st_mode) ? verify::kAnchorUnsafe : verify::kNoAnchor;
        detail = file + ": " + std::strerror(errno);
        return false;
    }
    struct stat opened;
    const bool statted = ::fstat(fd, &opened) == 0;
    if (!statted || !S_ISREG(opened.st_mode) || (opened.st_uid != 0 && opened.st_uid != ::geteuid()) ||
        (opened.st_mode & (S_IWGRP | S_IWOTH)) || static_cast<size_t>(opened.st_size) > kMaxAnchorBytes) {
        ::close(fd);
        why = verify::kAnchorUnsafe;
        detail = file + " is not a regular file of root that only its owner may write";
        return false;
    }
    text.resize(static_cast<size_t>(opened.st_size));
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t r = ::read(fd, text.data() + got, text.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    text.resize(got);
    return true;
}

std::vector<Key> usableKeys(const std::string& pem) {
    std::vector<Key> keys;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return keys;
    while (EVP_PKEY* key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr)) {
        Key owned(key);
        if (usable(key)) keys.push_back(std::move(owned));
    }
    return keys;
}

}  // namespace

struct PackageCheck::Digests {
    std::vector<Key> keys;
    std::vector<Ctx> contexts;
};

PackageCheck::PackageCheck() {
    std::string pem;
    if (!readAnchor(pem, _why, _detail)) return;
    auto digests = std::make_unique<Digests>();
    digests->keys = usableKeys(pem);
    if (digests->keys.empty()) {
        _why = verify::kNoUsableKey;
        _detail = "no RSA key of 2048 bits or more and no P-256 or P-384 key in the trusted keys";
        return;
    }
    for (const Key& key : digests->keys) {
        Ctx ctx(EVP_MD_CTX_new());
        if (ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1)
            digests->contexts.push_back(std::move(ctx));
    }
    _digests = std::move(digests);
}

PackageCheck::~PackageCheck() = default;

void PackageCheck::update(const void* data, size_t n) {
    if (!_digests || n == 0) return;
    for (const Ctx& ctx : _digests->contexts) EVP_DigestVerifyUpdate(ctx.get(), data, n);
}

bool PackageCheck::finish(const std::string& signature, size_t signatureLimit, std::string& why,
                          std::string& detail) {
    if (!_digests) {
        why = _why;
        detail = _detail;
        return false;
    }
    if (signature.empty()) {
        why = verify::kNoSignature;
        return false;
    }
    if (signature.size() > signatureLimit) {
        why = verify::kSignatureTooLarge;
        return false;
    }
    // Each context finishes once: a second call finds none left and fails.
    std::vector<Ctx> contexts = std::move(_digests->contexts);
    _digests->contexts.clear();
    for (const Ctx& ctx : contexts)
        if (EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                  signature.size()) == 1)
            return true;
    why = verify::kMismatch;
    return false;
}

bool verifyPackage(int packageFd, const std::string& signature, size_t signatureLimit, std::string& why,
                   std::string& detail) {
    PackageCheck check;
    std::vector<unsigned char> buffer(1 << 20);
    off_t at = 0;
    for (;;) {
        const ssize_t r = ::pread(packageFd, buffer.data(), buffer.size(), at);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            why = verify::kUnreadable;
            detail = std::strerror(errno);
            return false;
        }
        if (r == 0) break;
        at += r;
        check.update(buffer.data(), static_cast<size_t>(r));
    }
    return check.finish(signature, signatureLimit, why, detail);
}

}  // namespace ORN
