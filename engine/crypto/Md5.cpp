/*
 * Hashes a byte range in one pass through OpenSSL's EVP interface and turns digests into hex text,
 * with the convenience forms chaining those two steps.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/base/Error.h"

namespace engine {

namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

Md5Digest Md5(const void* data, std::size_t n) {
    // The deleter frees the context on every way out, the throw included.
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    Md5Digest out{};
    unsigned int len = 0;
    // An empty range may come with a null pointer; the library wants a valid one only when n > 0.
    static const unsigned char kNothing = 0;
    const void* p = n == 0 ? &kNothing : data;
    // The tests run left to right and stop at the first failure, so a null context is caught
    // before any call uses it.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), p, n) != 1 || EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 ||
        len != out.size()) {
        throw Error("MD5 digest failed");
    }
    return out;
}

Md5Digest Md5(std::string_view bytes) {
    return Md5(bytes.data(), bytes.size());
}

std::string ToHex(const Md5Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(digest.size() * 2, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // High half first: the byte 0xA7 gives 'a', then '7'.
        s[2 * i] = kDigits[digest[i] >> 4];
        s[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return s;
}

std::string Md5Hex(const void* data, std::size_t n) {
    return ToHex(Md5(data, n));
}

std::string Md5Hex(std::string_view bytes) {
    return ToHex(Md5(bytes));
}

}  // namespace engine
