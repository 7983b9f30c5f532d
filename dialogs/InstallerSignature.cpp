/*
 * Checks a signature over a whole block of memory against a PEM public key with OpenSSL. verify()
 * stops at the first step that fails and names it in why; the unique_ptr deleters free the OpenSSL
 * objects on every return.
 */
#include "dialogs/InstallerSignature_p.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace InstallerSignature {

namespace {

const int kSignatureSize = 64;

struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Returns false so that a caller can report and leave in one statement; why may be null.
bool fail(QString* why, const char* text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

} // namespace

QString keyFileName()
{
    return QStringLiteral("VEVUpgradeKey.pem");
}

bool verify(const QByteArray& keyPem, const uchar* data, qint64 size, const QByteArray& signature, QString* why)
{
    if (signature.size() != kSignatureSize)
        return fail(why, "the signature is not 64 bytes long");
    if (!data || size <= 0)
        return fail(why, "nothing to check");
    // The BIO reads keyPem in place without copying it, so keyPem has to outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(keyPem.constData(), keyPem.size()));
    if (!bio)
        return fail(why, "out of memory");
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        return fail(why, "the installation's public key cannot be read");
    // Only the one scheme: a key of another type must not be taken for it.
    if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return fail(why, "the installation's public key is not an Ed25519 key");
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing, which is also why the data goes in
    // as one piece.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return fail(why, "the signature check cannot start");
    const int result = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                        size_t(signature.size()), data, size_t(size));
    // Only 1 means a match; 0 is a mismatch and a negative value an error, which a plain truth
    // test would accept.
    if (result != 1)
        return fail(why, "the signature does not match the installer");
    return true;
}

} // namespace InstallerSignature
