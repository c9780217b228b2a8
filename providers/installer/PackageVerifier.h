// The authenticity check of a downloaded package, made before anything of it is parsed: a
// detached signature over the package's exact bytes (as `openssl dgst -sha256 -sign` makes it:
// RSA of at least 2048 bits, or ECDSA on P-256 or P-384) checked against the public keys in
// "/etc/cim/ORNKBInstaller/trusted-keys.pem". The file and its directory must belong to root (or
// the user the provider runs as) and be writable by nobody else. It fails closed: no anchor, no
// usable key, no signature, a signature over the limit or one that no key accepts all fail.
#pragma once

#include <memory>
#include <string>

namespace ORN {

inline constexpr const char* kTrustedKeysFile = "/etc/cim/ORNKBInstaller/trusted-keys.pem";
inline constexpr const char* kVerifyFailedText = "Failed to verify Kubix: ";

// Why a verification fails, as the job's text gives it after kVerifyFailedText.
namespace verify {
inline constexpr const char* kNoAnchor = "no trusted keys";
inline constexpr const char* kAnchorUnsafe = "trusted keys not protected";
inline constexpr const char* kNoUsableKey = "no usable trusted key";
inline constexpr const char* kNoSignature = "no signature";
inline constexpr const char* kSignatureTooLarge = "signature too large";
inline constexpr const char* kMismatch = "signature does not match";
inline constexpr const char* kUnreadable = "package unreadable";
}  // namespace verify

// The check fed with the package's bytes as they arrive, so that a download needs no second pass
// over its file. The anchor is read when the check is made; what fails there is kept for finish().
class PackageCheck {
public:
    PackageCheck();
    ~PackageCheck();
    PackageCheck(const PackageCheck&) = delete;
    PackageCheck& operator=(const PackageCheck&) = delete;

    // The next bytes of the package, in order from its first.
    void update(const void* data, size_t n);
    // True when a trusted key accepts `signature` over every byte given; otherwise false with one
    // of the reasons above in `why` (and what lies behind it in `detail`).
    bool finish(const std::string& signature, size_t signatureLimit, std::string& why, std::string& detail);

private:
    struct Digests;
    std::unique_ptr<Digests> _digests;
    std::string _why, _detail;
};

// The same check over the bytes of `packageFd` from its first byte.
bool verifyPackage(int packageFd, const std::string& signature, size_t signatureLimit, std::string& why,
                   std::string& detail);

}  // namespace ORN
