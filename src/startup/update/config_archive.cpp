/*
 * Unpacks a configuration archive into a folder, and builds archives of the same layout. An
 * archive holds 5 bytes of LZMA properties, a 4-byte entry count and then, for each entry, a
 * 4-byte name length, the name, an 8-byte unpacked size and a raw LZMA1 stream. Numbers are
 * little-endian. The streams carry no packed length, so the start of the next entry is known only
 * by decoding the current one; Reader holds that position, and DecodeEntry() moves it.
 */
#include "startup/update/config_archive.h"

#include <lzma.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/error.h"
#include "base/file_io.h"
#include "core/logging/x_logger.h"
#include "startup/update/download_paths.h"

namespace vt::startup {
namespace {

constexpr std::size_t kPropertiesSize = 5;
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
// The largest dictionary the strongest preset uses. An archive asking for more would make the
// decoder reserve gigabytes before reading a byte.
constexpr uint32_t kMaxDictionary = 64u << 20;

// Keeps a reference, so the archive's bytes must outlive it. The position must not pass the end of
// the data: the remaining size is an unsigned subtraction and would wrap to a huge number.
struct Reader {
  const std::string& data;
  std::size_t pos = 0;

  template <class T>
  T Read() {
    if (data.size() - pos < sizeof(T)) throw InvalidOperationError("configuration archive is cut");
    std::array<unsigned char, sizeof(T)> raw{};
    std::memcpy(raw.data(), data.data() + pos, sizeof(T));
    pos += sizeof(T);
    uint64_t value = 0;
    // Builds the number from the highest byte down, whatever the machine's byte order: the bytes
    // 05 01 00 00 give 1 * 256 + 5 = 261.
    for (std::size_t i = sizeof(T); i > 0; --i) value = (value << 8) | raw[i - 1];
    return static_cast<T>(value);
  }
};

// The options are allocated by liblzma with its default allocator, which uses malloc, so free is
// the matching release.
struct OptionsFree {
  void operator()(void* options) const { std::free(options); }
};

// Releases the decoder's or encoder's inner memory only; the lzma_stream itself lives on the
// stack.
struct StreamEnd {
  void operator()(lzma_stream* stream) const { lzma_end(stream); }
};

// Decodes one entry's stream of `size` bytes at `reader.pos`, handing the bytes to `sink`, and
// moves the reader past the bytes the decoder consumed. Throws when the stream is bad.
void DecodeEntry(Reader& reader, const lzma_options_lzma& properties, int64_t size,
                 const std::function<void(const uint8_t*, std::size_t)>& sink) {
  // Works on a copy, because the size fields differ for each entry while the properties are shared
  // by all.
  lzma_options_lzma options = properties;
  // Without an end marker in the stream, the decoder has to learn from the size where to stop. It
  // goes in as two halves: 4294967301 bytes become low 5 and high 1.
  options.ext_flags = 0;
  options.ext_size_low = static_cast<uint32_t>(static_cast<uint64_t>(size) & 0xffffffffu);
  options.ext_size_high = static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32);
  std::array<lzma_filter, 2> filters{
      {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}}};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_decoder(&stream, filters.data()) != LZMA_OK) {
    throw InvalidOperationError("configuration archive: bad decoder properties");
  }
  std::unique_ptr<lzma_stream, StreamEnd> guard(&stream);
  stream.next_in = reinterpret_cast<const uint8_t*>(reader.data.data()) + reader.pos;
  // The input offered runs to the end of the archive, later entries included. The decoder stops by
  // itself once it has produced the given size.
  stream.avail_in = reader.data.size() - reader.pos;
  std::array<uint8_t, kChunkSize> chunk{};
  for (;;) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    std::size_t produced = chunk.size() - stream.avail_out;
    // Bytes are handed on before the result is judged, as the call that ends the stream can also
    // produce the last of them.
    if (produced > 0) sink(chunk.data(), produced);
    if (result == LZMA_STREAM_END) break;
    // Also reached when the archive ends in the middle of a stream, since the decoder then can
    // make no progress.
    if (result != LZMA_OK) throw InvalidOperationError("configuration archive: corrupt stream");
  }
  if (stream.total_out != static_cast<uint64_t>(size)) {
    throw InvalidOperationError("configuration archive: entry size differs");
  }
  // total_in counts only the bytes this entry used, which puts the reader on the next entry's name
  // length.
  reader.pos += stream.total_in;
}

}  // namespace

ConfigUnpackResult UnzipConfigArchive(const std::string& zipFile, const std::string& folder,
                                      const std::function<void(float)>& onProgress) {
  const std::string data = ReadFile(zipFile);
  Reader reader{data};
  if (data.size() < kPropertiesSize) throw InvalidOperationError("configuration archive is cut");
  lzma_filter probe{LZMA_FILTER_LZMA1, nullptr};
  if (lzma_properties_decode(&probe, nullptr, reinterpret_cast<const uint8_t*>(data.data()),
                             kPropertiesSize) != LZMA_OK) {
    throw InvalidOperationError("configuration archive: bad properties");
  }
  // Takes ownership at once, so the throws below do not leak the options. The reference taken from
  // it is used until the last entry is decoded.
  std::unique_ptr<void, OptionsFree> ownedOptions(probe.options);
  const auto& properties = *static_cast<lzma_options_lzma*>(probe.options);
  // A dictionary of exactly 64 MiB (67108864 bytes) is still accepted.
  if (properties.dict_size > kMaxDictionary) {
    throw InvalidOperationError("configuration archive: dictionary too large");
  }
  reader.pos = kPropertiesSize;

  ConfigUnpackResult result;
  result.total = reader.Read<int32_t>();
  // With 0 entries the loop is skipped and the result is empty; the division for the progress is
  // not reached.
  if (result.total < 0) throw InvalidOperationError("configuration archive: bad entry count");
  for (int32_t k = 0; k < result.total; ++k) {
    int32_t nameLength = reader.Read<int32_t>();
    // The sign is tested first, since a negative length would become a huge unsigned number in the
    // cast. The comparison with the bytes left keeps the name inside the data.
    if (nameLength < 0 || static_cast<std::size_t>(nameLength) > data.size() - reader.pos) {
      throw InvalidOperationError("configuration archive: bad name length");
    }
    std::string name = data.substr(reader.pos, static_cast<std::size_t>(nameLength));
    reader.pos += static_cast<std::size_t>(nameLength);
    int64_t size = reader.Read<int64_t>();
    // Needed before decoding: a size of -1 would set all 64 bits, which liblzma takes to mean an
    // unknown size.
    if (size < 0) throw InvalidOperationError("configuration archive: bad entry size");
    bool safe = StaysBelowRoot(name);
    try {
      if (!safe) {
        // Decoded all the same, so that the entries after it are found.
        DecodeEntry(reader, properties, size, [](const uint8_t*, std::size_t) {});
        throw InvalidOperationError("configuration archive entry leads outside: " + name);
      }
      std::filesystem::path target = std::filesystem::path(folder) / name;
      std::filesystem::create_directories(target.parent_path());
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      if (!out) throw InvalidOperationError("cannot write " + target.string());
      DecodeEntry(reader, properties, size, [&out](const uint8_t* bytes, std::size_t count) {
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
      });
      out.flush();
      // A failed write leaves the stream in its error state, so one test after the flush covers
      // every chunk. Only then does the name count as written.
      if (!out) throw InvalidOperationError("cannot write " + target.string());
      result.written.push_back(name);
    } catch (const InvalidOperationError&) {
      core::XLogger::LogException(std::current_exception(), name);
      result.failed.push_back(name);
    }
    if (onProgress) onProgress(static_cast<float>(k) / static_cast<float>(result.total));
  }
  return result;
}

std::string BuildConfigArchive(const std::vector<ConfigArchiveEntry>& entries, uint32_t preset) {
  lzma_options_lzma options{};
  // This liblzma call returns true when the preset is not supported.
  if (lzma_lzma_preset(&options, preset)) throw InvalidOperationError("bad preset");
  // Leaves out the end marker, which is why the unpacked size has to be stored before each stream.
  options.ext_flags = 0;
  lzma_filter filter{LZMA_FILTER_LZMA1, &options};
  std::array<uint8_t, kPropertiesSize> properties{};
  if (lzma_properties_encode(&filter, properties.data()) != LZMA_OK) {
    throw InvalidOperationError("cannot write properties");
  }
  std::string out(reinterpret_cast<const char*>(properties.data()), properties.size());
  auto put = [&out](uint64_t value, int bytes) {
    // Writes the lowest byte first, as Reader expects: 258 in 4 bytes becomes 02 01 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  put(entries.size(), 4);
  for (const ConfigArchiveEntry& entry : entries) {
    put(entry.name.size(), 4);
    out += entry.name;
    put(entry.bytes.size(), 8);
    std::array<lzma_filter, 2> filters{
        {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}}};
    lzma_stream stream = LZMA_STREAM_INIT;
    // Each entry gets a new encoder, so its stream can be decoded without the entries before it.
    if (lzma_raw_encoder(&stream, filters.data()) != LZMA_OK) {
      throw InvalidOperationError("cannot start the encoder");
    }
    std::unique_ptr<lzma_stream, StreamEnd> guard(&stream);
    stream.next_in = reinterpret_cast<const uint8_t*>(entry.bytes.data());
    stream.avail_in = entry.bytes.size();
    std::array<uint8_t, kChunkSize> chunk{};
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK) {
      stream.next_out = chunk.data();
      stream.avail_out = chunk.size();
      result = lzma_code(&stream, LZMA_FINISH);
      // Appends before the loop tests the result, so the last, partly filled chunk is kept as
      // well.
      out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
    }
    if (result != LZMA_STREAM_END) throw InvalidOperationError("cannot encode " + entry.name);
  }
  return out;
}

}  // namespace vt::startup
