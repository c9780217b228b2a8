#include "PackageBuilder.h"

#include "hostpath/HostPath.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace installertest {

namespace {

void octal(char* field, size_t width, uint64_t value) {
    std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
}

std::string header(const TarEntry& e) {
    char h[512] = {0};
    std::memcpy(h, e.name.data(), std::min<size_t>(e.name.size(), 100));
    octal(h + 100, 8, 0644);
    octal(h + 108, 8, 0);
    octal(h + 116, 8, 0);
    if (e.sizeField) {
        std::memset(h + 124, 0, 12);
        std::memcpy(h + 124, e.sizeField->data(), std::min<size_t>(e.sizeField->size(), 12));
    } else {
        octal(h + 124, 12, e.data.size());
    }
    octal(h + 136, 12, 0);
    h[156] = e.type;
    std::memcpy(h + 157, e.linkName.data(), std::min<size_t>(e.linkName.size(), 100));
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    std::memcpy(h + 345, e.prefix.data(), std::min<size_t>(e.prefix.size(), 155));
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    if (e.badChecksum) sum += 1;
    std::snprintf(h + 148, 8, "%06o", sum);
    h[155] = ' ';
    return std::string(h, 512);
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

}  // namespace

std::string tar(const std::vector<TarEntry>& entries, bool endBlock) {
    std::string out;
    for (const TarEntry& e : entries) {
        out += header(e);
        out += e.data;
        out.append((512 - e.data.size() % 512) % 512, '\0');
    }
    if (endBlock) out.append(1024, '\0');
    return out;
}

std::string gzip(const std::string& data, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("gzip");
    std::string out(deflateBound(&z, data.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("gzip");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string tgz(const std::vector<TarEntry>& entries) { return gzip(tar(entries)); }

struct SigningKey::Impl {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
};

SigningKey::SigningKey(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SigningKey::SigningKey(SigningKey&&) noexcept = default;
SigningKey& SigningKey::operator=(SigningKey&&) noexcept = default;
SigningKey::~SigningKey() = default;

SigningKey SigningKey::rsa(int bits) {
    auto impl = std::make_unique<Impl>();
    impl->key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
    if (!impl->key) throw std::runtime_error("RSA key");
    return SigningKey(std::move(impl));
}

SigningKey SigningKey::ec(const std::string& curve) {
    auto impl = std::make_unique<Impl>();
    impl->key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve.c_str()));
    if (!impl->key) throw std::runtime_error("EC key");
    return SigningKey(std::move(impl));
}

std::string SigningKey::publicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, _impl->key.get());
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

std::string SigningKey::sign(const std::string& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t n = 0;
    std::string sig;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, _impl->key.get()) == 1 &&
        EVP_DigestSignUpdate(ctx, data.data(), data.size()) == 1 && EVP_DigestSignFinal(ctx, nullptr, &n) == 1) {
        sig.resize(n);
        if (EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n) == 1) sig.resize(n);
    }
    EVP_MD_CTX_free(ctx);
    if (sig.empty()) throw std::runtime_error("sign");
    return sig;
}

void installTrustedKeys(const std::string& pem) {
    namespace fs = std::filesystem;
    const fs::path file = ORN::hostPath("/etc/cim/ORNKBInstaller/trusted-keys.pem");
    fs::create_directories(file.parent_path());
    fs::permissions(file.parent_path(), fs::perms(0755));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << pem;
    fs::permissions(file, fs::perms(0644));
}

std::string steeringText(const Steering& s) {
    std::ostringstream o;
    if (!s.record.empty()) o << "record=" << s.record << "\n";
    if (!s.statusFile.empty()) o << "status=" << s.statusFile << "\n";
    for (const std::string& l : s.statusLines) o << "statusline=" << l << "\n";
    for (const std::string& l : s.discoveryLines) o << "discovery=" << l << "\n";
    o << "result=" << s.result << "\n";
    if (!s.throwText.empty()) o << "throw=" << s.throwText << "\n";
    if (s.throwOther) o << "throwother=1\n";
    if (s.sleepMs) o << "sleep=" << s.sleepMs << "\n";
    if (!s.block.empty()) o << "block=" << s.block << "\n";
    return o.str();
}

std::string kubix(const Kubix& k) {
    std::vector<TarEntry> entries;
    std::string xml = "<?xml version=\"1.0\"?>\n<package>\n<supported_operating_systems>\n"
                      "<supported_operating_system platform=\"vmware_esx_server\" major=\"" +
                      k.major + "\" minor=\"" + k.minor +
                      "\"/>\n</supported_operating_systems>\n</package>\n";
    entries.push_back({"./" + k.name + ".xml", xml});
    if (k.vmcfg) entries.push_back({"./" + k.name + ".vmcfg", *k.vmcfg});
    if (!k.flasher.empty()) entries.push_back({"./" + k.flasherPath, k.flasher});
    if (k.steering) entries.push_back({"./flasher.steer", steeringText(*k.steering)});
    for (const TarEntry& e : k.extra) entries.push_back(e);
    return tgz(entries);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

}  // namespace installertest
