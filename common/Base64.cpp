/*
 * Pushes the bytes through an OpenSSL base64 filter into a memory BIO and copies the result out
 * before the chain is freed.
 */
#include "Base64.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/evp.h>

QByteArray Base64Encode(const QByteArray& data)
{
    BIO* b64 = BIO_new(BIO_f_base64());
    BIO* mem = BIO_new(BIO_s_mem());
    BIO_push(b64, mem);
    BIO_write(b64, data.constData(), int(data.size()));
    (void)BIO_flush(b64);
    BUF_MEM* buffer = nullptr;
    BIO_get_mem_ptr(b64, &buffer);
    QByteArray out(buffer->data, qsizetype(buffer->length));
    BIO_free_all(b64);
    return out;
}
