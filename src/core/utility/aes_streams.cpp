/*
 * Wraps a stream so that what is written to it comes out encrypted with AES-256-CBC, or what is
 * read from it comes out decrypted. One stream buffer serves both directions: writing gathers
 * plain bytes and encrypts them when the buffer fills, on a flush and at the end, while reading
 * decrypts a chunk whenever the reader runs dry. The cipher context carries the chaining state and
 * any partial block from chunk to chunk, so data must pass through in order, once. The wrapped
 * stream is only referenced and must outlive the wrapper.
 */
#include "core/utility/ciphers.h"

#include <memory>
#include <vector>

#include "base/error.h"
#include "core/utility/cipher_support.h"

namespace vt::core::VTUtility {
namespace {

using detail::AesKey;
using detail::CipherDeleter;
using detail::ContextDeleter;
using detail::CurrentIv;
using detail::kAesIvBytes;
using detail::LoadProviders;

constexpr std::size_t kCipherChunk = 4096;

// Encrypts or decrypts through the stream it wraps, a chunk at a time.
class CipherStreamBuffer final : public std::streambuf {
 public:
  // Encrypting uses only `sink`, decrypting only `source`; the other one is null.
  CipherStreamBuffer(bool encrypt, std::string_view key, std::string_view iv, std::ostream* sink,
                     std::istream* source)
      : encrypt_(encrypt), sink_(sink), source_(source), plain_(kCipherChunk) {
    LoadProviders();
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    auto bytes = [](std::string_view text) {
      return reinterpret_cast<const unsigned char*>(text.data());
    };
    // Sizes are checked before the init call, which takes bare pointers without lengths and would
    // read past a short key or IV. This cipher needs 32 and 16 bytes.
    if (!cipher || static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher.get()) ||
        static_cast<int>(iv.size()) != EVP_CIPHER_get_iv_length(cipher.get()) ||
        EVP_CipherInit_ex2(context_.get(), cipher.get(), bytes(key), bytes(iv), encrypt ? 1 : 0,
                           nullptr) != 1) {
      throw ArgumentError("the AES key or IV does not fit the cipher");
    }
    if (encrypt_) setp(plain_.data(), plain_.data() + plain_.size());
  }

  // The stream reading through this buffer, which a failure makes bad.
  void SetOwner(std::ios* owner) { owner_ = owner; }

  // Writes what is left and the padded last block; once.
  void Finish() {
    // Finalising twice would corrupt the output, so the flag lets it happen once; it also makes
    // later overflows fail.
    if (!encrypt_ || finished_) return;
    finished_ = true;
    // The gathered bytes must go in before the final call, which pads what remains. After 20 bytes
    // this writes 16 and the final call 16 more; exactly 16 bytes also give 32.
    Encrypt();
    std::string out(EVP_MAX_BLOCK_LENGTH, '\0');
    int last = 0;
    if (EVP_CipherFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(out.data()), &last) ==
        1) {
      sink_->write(out.data(), last);
    }
    sink_->flush();
  }

 protected:
  int_type overflow(int_type ch) override {
    // Encrypt empties the put area, which makes room for `ch` below.
    if (finished_ || !Encrypt()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  // A flush sends whole blocks only. Up to 15 bytes stay in the context until Finish, so the sink
  // is not yet decryptable to its end.
  int sync() override { return Encrypt() && sink_->good() ? 0 : -1; }

  int_type underflow() override {
    // Loops because a round may yield nothing: decryption holds back the last full block, which
    // might be the padding, so a lone 16-byte read gives no output yet.
    while (!finished_) {
      source_->read(plain_.data(), static_cast<std::streamsize>(plain_.size()));
      auto got = static_cast<int>(source_->gcount());
      // The extra block leaves room for the one held back from the previous round.
      clear_.resize(plain_.size() + EVP_MAX_BLOCK_LENGTH);
      auto* out = reinterpret_cast<unsigned char*>(clear_.data());
      int written = 0;
      if (got > 0 && EVP_CipherUpdate(context_.get(), out, &written,
                                      reinterpret_cast<unsigned char*>(plain_.data()), got) != 1) {
        return Fail();
      }
      // End of input releases the held block without its padding. A source of 4112 bytes gives
      // 4080 in the first round; the second adds 16 and then 0 to 15 from the final call. An empty
      // source has no final block and fails. On failure this round's bytes are dropped, but
      // earlier chunks have already been handed out.
      if (got == 0 || source_->eof()) {
        finished_ = true;
        int last = 0;
        // A wrong key or a stream cut short.
        if (EVP_CipherFinal_ex(context_.get(), out + written, &last) != 1) return Fail();
        written += last;
      }
      if (written > 0) {
        setg(clear_.data(), clear_.data(), clear_.data() + written);
        return traits_type::to_int_type(*gptr());
      }
    }
    return traits_type::eof();
  }

 private:
  // Encrypts the bytes written so far into the sink; false when the sink or cipher failed.
  bool Encrypt() {
    auto pending = static_cast<int>(pptr() - pbase());
    // Resets only the pointers; the pending bytes stay in `plain_` for the call below.
    setp(plain_.data(), plain_.data() + plain_.size());
    if (pending == 0) return true;
    // Output can exceed this input: with 4 bytes held over, 12 more complete a block of 16.
    std::string out(static_cast<std::size_t>(pending) + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context_.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<unsigned char*>(plain_.data()), pending) != 1) {
      return false;
    }
    sink_->write(out.data(), written);
    return sink_->good();
  }

  // The reading stream turns bad, also for readers that take the buffer directly.
  int_type Fail() {
    finished_ = true;
    if (owner_ != nullptr) owner_->setstate(std::ios::badbit);
    return traits_type::eof();
  }

  std::ios* owner_ = nullptr;
  bool encrypt_;
  bool finished_ = false;
  std::ostream* sink_;
  std::istream* source_;
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context_{EVP_CIPHER_CTX_new()};
  std::vector<char> plain_;
  std::vector<char> clear_;
};

class AesWriteStream final : public std::ostream {
 public:
  AesWriteStream(std::ostream& sink, std::string_view key)
      : std::ostream(nullptr),
        buffer_(true, AesKey(key), CurrentIv(kAesIvBytes, false), &sink, nullptr) {
    // The base starts with no buffer because `buffer_` is built after it; setting it here also
    // clears the bad state a null buffer leaves.
    rdbuf(&buffer_);
  }
  // The padded last block is written only here, so the sink is complete once this stream is
  // destroyed.
  ~AesWriteStream() override { buffer_.Finish(); }

 private:
  CipherStreamBuffer buffer_;
};

class AesReadStream final : public std::istream {
 public:
  AesReadStream(std::istream& source, std::string_view key)
      : std::istream(nullptr),
        buffer_(false, AesKey(key), CurrentIv(kAesIvBytes, false), nullptr, &source) {
    rdbuf(&buffer_);
    // Lets a decryption failure mark this stream bad instead of looking like a normal end.
    buffer_.SetOwner(this);
  }

 private:
  CipherStreamBuffer buffer_;
};

}  // namespace

// Destroy the returned stream before using or closing `fs`. Throws ArgumentError when the key or
// IV does not fit the cipher.
std::unique_ptr<std::ostream> AES_EncryptStrream(std::ostream& fs, std::string_view decryptKey) {
  return std::make_unique<AesWriteStream>(fs, decryptKey);
}

std::unique_ptr<std::istream> AES_DecryptStream(std::istream& fs, std::string_view decryptKey) {
  return std::make_unique<AesReadStream>(fs, decryptKey);
}

}  // namespace vt::core::VTUtility
