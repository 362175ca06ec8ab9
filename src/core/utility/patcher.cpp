#include "core/utility/patcher.h"

#include <unistd.h>

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/error.h"
#include "base/format.h"

namespace vt::core::VTUtility::Patcher {
namespace {

constexpr std::size_t kBufferSize = 1048576;

[[noreturn]] void Corrupt() {
  throw InvalidOperationError("Corrupt patch.");
}

// Reads a bzip2 stream that starts at the stream's current position.
class Bz2Reader {
 public:
  explicit Bz2Reader(std::unique_ptr<std::istream> in) : in_(std::move(in)), input_(65536) {
    std::memset(&stream_, 0, sizeof stream_);
    if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) throw Error("cannot start bzip2");
  }
  ~Bz2Reader() { BZ2_bzDecompressEnd(&stream_); }

  // Exactly `count` bytes; a stream that ends first throws.
  void Patcher_ReadExactly(char* out, std::size_t count) {
    stream_.next_out = out;
    stream_.avail_out = static_cast<unsigned>(count);
    while (stream_.avail_out > 0) {
      if (ended_) throw IoError("end of stream in patch block");
      if (stream_.avail_in == 0) {
        in_->read(input_.data(), static_cast<std::streamsize>(input_.size()));
        std::streamsize got = in_->gcount();
        if (got <= 0) throw IoError("end of stream in patch block");
        stream_.next_in = input_.data();
        stream_.avail_in = static_cast<unsigned>(got);
      }
      int result = BZ2_bzDecompress(&stream_);
      if (result == BZ_STREAM_END) {
        ended_ = true;
      } else if (result != BZ_OK) {
        Corrupt();
      }
    }
  }

 private:
  std::unique_ptr<std::istream> in_;
  std::vector<char> input_;
  bz_stream stream_;
  bool ended_ = false;
};

std::string Compress(std::string_view data) {
  bz_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (BZ2_bzCompressInit(&stream, 9, 0, 0) != BZ_OK) throw Error("cannot start bzip2");
  std::string out;
  std::vector<char> buffer(1 << 16);
  stream.next_in = const_cast<char*>(data.data());
  stream.avail_in = static_cast<unsigned>(data.size());
  int result;
  do {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<unsigned>(buffer.size());
    result = BZ2_bzCompress(&stream, BZ_FINISH);
    if (result < 0) {
      BZ2_bzCompressEnd(&stream);
      throw Error("bzip2 compression failed");
    }
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  } while (result != BZ_STREAM_END);
  BZ2_bzCompressEnd(&stream);
  return out;
}

std::unique_ptr<std::istream> OpenAt(const PatchOpener& open, int64_t offset) {
  auto stream = open();
  if (!stream || !*stream) throw ArgumentError("Patch stream must be readable. (openPatchStream)");
  stream->seekg(offset);
  if (!*stream) throw ArgumentError("Patch stream must be seekable. (openPatchStream)");
  return stream;
}

// The suffix array of `old`, by prefix doubling with three-way splits.
void Patcher_Split(std::vector<int64_t>& I, std::vector<int64_t>& V, int64_t start, int64_t length,
                   int64_t h) {
  auto key = [&](int64_t i) {
    return V[static_cast<std::size_t>(I[static_cast<std::size_t>(i)] + h)];
  };
  auto at = [&](int64_t i) -> int64_t& { return I[static_cast<std::size_t>(i)]; };
  if (length < 16) {
    int64_t j;
    for (int64_t k = start; k < start + length; k += j) {
      j = 1;
      int64_t x = key(k);
      for (int64_t i = 1; k + i < start + length; ++i) {
        if (key(k + i) < x) {
          x = key(k + i);
          j = 0;
        }
        if (key(k + i) == x) {
          std::swap(at(k + j), at(k + i));
          ++j;
        }
      }
      for (int64_t i = 0; i < j; ++i) V[static_cast<std::size_t>(at(k + i))] = k + j - 1;
      if (j == 1) at(k) = -1;
    }
    return;
  }
  int64_t x = key(start + length / 2);
  int64_t jj = 0, kk = 0;
  for (int64_t i = start; i < start + length; ++i) {
    if (key(i) < x) ++jj;
    if (key(i) == x) ++kk;
  }
  jj += start;
  kk += jj;
  int64_t i = start, j = 0, k = 0;
  while (i < jj) {
    if (key(i) < x) {
      ++i;
    } else if (key(i) == x) {
      std::swap(at(i), at(jj + j));
      ++j;
    } else {
      std::swap(at(i), at(kk + k));
      ++k;
    }
  }
  while (jj + j < kk) {
    if (key(jj + j) == x) {
      ++j;
    } else {
      std::swap(at(jj + j), at(kk + k));
      ++k;
    }
  }
  if (jj > start) Patcher_Split(I, V, start, jj - start, h);
  for (i = 0; i < kk - jj; ++i) V[static_cast<std::size_t>(at(jj + i))] = kk - 1;
  if (jj == kk - 1) at(jj) = -1;
  if (start + length > kk) Patcher_Split(I, V, kk, start + length - kk, h);
}

std::vector<int64_t> Patcher_SuffixSort(std::string_view old) {
  int64_t size = static_cast<int64_t>(old.size());
  std::vector<int64_t> I(old.size() + 1), V(old.size() + 1);
  int64_t buckets[256] = {};
  auto byte = [&](int64_t i) {
    return static_cast<unsigned char>(old[static_cast<std::size_t>(i)]);
  };
  for (int64_t i = 0; i < size; ++i) ++buckets[byte(i)];
  for (int i = 1; i < 256; ++i) buckets[i] += buckets[i - 1];
  for (int i = 255; i > 0; --i) buckets[i] = buckets[i - 1];
  buckets[0] = 0;
  for (int64_t i = 0; i < size; ++i) I[static_cast<std::size_t>(++buckets[byte(i)])] = i;
  I[0] = size;
  for (int64_t i = 0; i < size; ++i) V[static_cast<std::size_t>(i)] = buckets[byte(i)];
  V[static_cast<std::size_t>(size)] = 0;
  for (int i = 1; i < 256; ++i) {
    if (buckets[i] == buckets[i - 1] + 1) I[static_cast<std::size_t>(buckets[i])] = -1;
  }
  I[0] = -1;
  for (int64_t h = 1; I[0] != -(size + 1); h += h) {
    int64_t length = 0;
    int64_t i = 0;
    while (i < size + 1) {
      int64_t value = I[static_cast<std::size_t>(i)];
      if (value < 0) {
        length -= value;
        i -= value;
      } else {
        if (length) I[static_cast<std::size_t>(i - length)] = -length;
        length = V[static_cast<std::size_t>(value)] + 1 - i;
        Patcher_Split(I, V, i, length, h);
        i += length;
        length = 0;
      }
    }
    if (length) I[static_cast<std::size_t>(i - length)] = -length;
  }
  for (int64_t i = 0; i < size + 1; ++i)
    I[static_cast<std::size_t>(V[static_cast<std::size_t>(i)])] = i;
  return I;
}

int64_t MatchLength(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return static_cast<int64_t>(i);
}

int64_t Patcher_Search(const std::vector<int64_t>& I, std::string_view old, std::string_view target,
                       int64_t start, int64_t end, int64_t& position) {
  while (end - start >= 2) {
    int64_t middle = start + (end - start) / 2;
    std::string_view suffix =
        old.substr(static_cast<std::size_t>(I[static_cast<std::size_t>(middle)]));
    std::size_t n = std::min(suffix.size(), target.size());
    if (std::memcmp(suffix.data(), target.data(), n) < 0) {
      start = middle;
    } else {
      end = middle;
    }
  }
  int64_t x =
      MatchLength(old.substr(static_cast<std::size_t>(I[static_cast<std::size_t>(start)])), target);
  int64_t y =
      MatchLength(old.substr(static_cast<std::size_t>(I[static_cast<std::size_t>(end)])), target);
  if (x > y) {
    position = I[static_cast<std::size_t>(start)];
    return x;
  }
  position = I[static_cast<std::size_t>(end)];
  return y;
}

}  // namespace

void Patcher_WriteInt64(int64_t value, unsigned char* bytes) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>((magnitude >> (8 * i)) & 0xFF);
  if (value < 0) bytes[7] |= 0x80;
}

int64_t Patcher_ReadInt64(const unsigned char* bytes) {
  uint64_t magnitude = 0;
  for (int i = 7; i >= 0; --i) magnitude = (magnitude << 8) | bytes[i];
  bool negative = (magnitude >> 63) != 0;
  magnitude &= ~(uint64_t(1) << 63);
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

void Apply(std::istream& input, const PatchOpener& openPatchStream, std::ostream& output,
           const ProgressCallback& onProgress) {
  if (!openPatchStream) throw ArgumentError("openPatchStream is null");
  unsigned char header[Patcher_HeaderSize];
  int64_t patchSize;
  {
    auto stream = OpenAt(openPatchStream, 0);
    stream->seekg(0, std::ios::end);
    patchSize = static_cast<int64_t>(stream->tellg());
    stream->seekg(0);
    stream->read(reinterpret_cast<char*>(header), Patcher_HeaderSize);
    if (stream->gcount() != Patcher_HeaderSize) Corrupt();
  }
  bool signed_ = std::string_view(reinterpret_cast<char*>(header), 8) == Patcher_Signature;
  int64_t controlLength = Patcher_ReadInt64(header + 8);
  int64_t diffLength = Patcher_ReadInt64(header + 16);
  int64_t newLength = Patcher_ReadInt64(header + 24);
  if (!signed_ || controlLength < 0 || diffLength < 0 || newLength < 0) {
    Corrupt();
  }
  // The blocks must lie within the patch.
  if (controlLength > patchSize - Patcher_HeaderSize ||
      diffLength > patchSize - Patcher_HeaderSize - controlLength) {
    Corrupt();
  }
  input.seekg(0, std::ios::end);
  int64_t oldLength = static_cast<int64_t>(input.tellg());
  if (oldLength < 0) throw ArgumentError("input must be seekable");

  std::vector<char> newBuffer(kBufferSize), oldBuffer(kBufferSize);
  Bz2Reader control(OpenAt(openPatchStream, Patcher_HeaderSize));
  Bz2Reader diff(OpenAt(openPatchStream, Patcher_HeaderSize + controlLength));
  Bz2Reader extra(OpenAt(openPatchStream, Patcher_HeaderSize + controlLength + diffLength));

  int64_t newPosition = 0;
  int64_t oldPosition = 0;
  while (newPosition < newLength) {
    if (onProgress) onProgress(static_cast<float>(newPosition) / static_cast<float>(newLength));
    unsigned char triple[24];
    control.Patcher_ReadExactly(reinterpret_cast<char*>(triple), sizeof triple);
    int64_t x = Patcher_ReadInt64(triple);
    int64_t y = Patcher_ReadInt64(triple + 8);
    int64_t z = Patcher_ReadInt64(triple + 16);
    if (x < 0 || y < 0 || x > newLength - newPosition) Corrupt();
    if (oldPosition < 0) Corrupt();
    while (x > 0) {
      std::size_t chunk = static_cast<std::size_t>(std::min<int64_t>(x, kBufferSize));
      diff.Patcher_ReadExactly(newBuffer.data(), chunk);
      int64_t available =
          std::clamp<int64_t>(oldLength - oldPosition, 0, static_cast<int64_t>(chunk));
      if (available > 0) {
        input.clear();
        input.seekg(oldPosition);
        input.read(oldBuffer.data(), available);
        if (input.gcount() != available) throw IoError("cannot read the old data");
        // The difference bytes add to the old ones modulo 256.
        for (int64_t i = 0; i < available; ++i) {
          auto at = static_cast<std::size_t>(i);
          newBuffer[at] = static_cast<char>(static_cast<unsigned char>(newBuffer[at]) +
                                            static_cast<unsigned char>(oldBuffer[at]));
        }
      }
      output.write(newBuffer.data(), static_cast<std::streamsize>(chunk));
      newPosition += static_cast<int64_t>(chunk);
      oldPosition += static_cast<int64_t>(chunk);
      x -= static_cast<int64_t>(chunk);
    }
    if (y > newLength - newPosition) Corrupt();
    while (y > 0) {
      std::size_t chunk = static_cast<std::size_t>(std::min<int64_t>(y, kBufferSize));
      extra.Patcher_ReadExactly(newBuffer.data(), chunk);
      output.write(newBuffer.data(), static_cast<std::streamsize>(chunk));
      newPosition += static_cast<int64_t>(chunk);
      y -= static_cast<int64_t>(chunk);
    }
    oldPosition += z;
  }
  if (!output) throw IoError("cannot write the new data");
}

void Patcher_Create(std::string_view oldData, std::string_view newData, std::ostream& output,
                    const ProgressCallback& onProgress) {
  if (output.tellp() < 0) throw ArgumentError("Output stream must be seekable. (output)");
  if (!output.good()) throw ArgumentError("Output stream must be writable. (output)");
  std::vector<int64_t> I = Patcher_SuffixSort(oldData);
  const int64_t oldSize = static_cast<int64_t>(oldData.size());
  const int64_t newSize = static_cast<int64_t>(newData.size());
  auto oldAt = [&](int64_t i) { return oldData[static_cast<std::size_t>(i)]; };
  auto newAt = [&](int64_t i) { return newData[static_cast<std::size_t>(i)]; };

  std::string controlBlock, diffBlock, extraBlock;
  int64_t scan = 0, length = 0, position = 0;
  int64_t lastScan = 0, lastPosition = 0, lastOffset = 0;
  while (scan < newSize) {
    if (onProgress) onProgress(static_cast<float>(scan) / static_cast<float>(newSize));
    int64_t oldScore = 0;
    int64_t scored = scan += length;
    for (; scan < newSize; ++scan) {
      length = Patcher_Search(I, oldData, newData.substr(static_cast<std::size_t>(scan)), 0,
                              oldSize, position);
      for (; scored < scan + length; ++scored) {
        if (scored + lastOffset < oldSize && oldAt(scored + lastOffset) == newAt(scored))
          ++oldScore;
      }
      if ((length == oldScore && length != 0) || length > oldScore + 8) break;
      if (scan + lastOffset < oldSize && oldAt(scan + lastOffset) == newAt(scan)) --oldScore;
    }
    if (length == oldScore && scan != newSize) continue;

    // How far the last match extends forward, and the next one backward.
    int64_t s = 0, best = 0, forward = 0;
    for (int64_t i = 0; lastScan + i < scan && lastPosition + i < oldSize;) {
      if (oldAt(lastPosition + i) == newAt(lastScan + i)) ++s;
      ++i;
      if (s * 2 - i > best * 2 - forward) {
        best = s;
        forward = i;
      }
    }
    int64_t backward = 0;
    if (scan < newSize) {
      s = 0;
      best = 0;
      for (int64_t i = 1; scan >= lastScan + i && position >= i; ++i) {
        if (oldAt(position - i) == newAt(scan - i)) ++s;
        if (s * 2 - i > best * 2 - backward) {
          best = s;
          backward = i;
        }
      }
    }
    if (lastScan + forward > scan - backward) {
      int64_t overlap = (lastScan + forward) - (scan - backward);
      s = 0;
      best = 0;
      int64_t split = 0;
      for (int64_t i = 0; i < overlap; ++i) {
        if (newAt(lastScan + forward - overlap + i) == oldAt(lastPosition + forward - overlap + i))
          ++s;
        if (newAt(scan - backward + i) == oldAt(position - backward + i)) --s;
        if (s > best) {
          best = s;
          split = i + 1;
        }
      }
      forward += split - overlap;
      backward -= split;
    }
    for (int64_t i = 0; i < forward; ++i) {
      diffBlock += static_cast<char>(newAt(lastScan + i) - oldAt(lastPosition + i));
    }
    int64_t extraLength = (scan - backward) - (lastScan + forward);
    extraBlock.append(newData.substr(static_cast<std::size_t>(lastScan + forward),
                                     static_cast<std::size_t>(extraLength)));
    unsigned char triple[24];
    Patcher_WriteInt64(forward, triple);
    Patcher_WriteInt64(extraLength, triple + 8);
    Patcher_WriteInt64((position - backward) - (lastPosition + forward), triple + 16);
    controlBlock.append(reinterpret_cast<char*>(triple), sizeof triple);
    lastScan = scan - backward;
    lastPosition = position - backward;
    lastOffset = position - scan;
  }

  std::string control = Compress(controlBlock);
  std::string diff = Compress(diffBlock);
  std::string extra = Compress(extraBlock);
  unsigned char header[Patcher_HeaderSize];
  for (int i = 0; i < 8; ++i)
    header[i] = static_cast<unsigned char>((Patcher_FileSignature >> (8 * i)) & 0xFF);
  Patcher_WriteInt64(static_cast<int64_t>(control.size()), header + 8);
  Patcher_WriteInt64(static_cast<int64_t>(diff.size()), header + 16);
  Patcher_WriteInt64(newSize, header + 24);
  output.write(reinterpret_cast<char*>(header), Patcher_HeaderSize);
  output << control << diff << extra;
  if (!output) throw IoError("cannot write the patch");
}

std::string ApplyBytes(const std::string& oldData, const std::string& patch) {
  std::istringstream input(oldData);
  std::ostringstream output;
  Apply(input, [&patch] { return std::make_unique<std::istringstream>(patch); }, output, nullptr);
  return std::move(output).str();
}

std::string CreateBytes(std::string_view oldData, std::string_view newData) {
  std::ostringstream output;
  Patcher_Create(oldData, newData, output, nullptr);
  return std::move(output).str();
}

namespace {
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IoError("cannot open " + path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Writes through a temporary file beside `path` that replaces it only when `write` succeeds.
template <class Write>
void WriteReplacing(const std::string& path, Write write) {
  std::string temp = path + ".part" + std::to_string(::getpid());
  try {
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) throw IoError("cannot create " + temp);
      write(out);
      out.flush();
      if (!out) throw IoError("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
}
}  // namespace

void Diff(const std::string& oldFile, const std::string& newFile, const std::string& patchFile,
          ProgressCallback onProgress) {
  if (onProgress) onProgress(0);
  std::string oldData = ReadWhole(oldFile);
  if (onProgress) onProgress(0.2f);
  std::string newData = ReadWhole(newFile);
  if (onProgress) onProgress(0.4f);
  std::error_code ignored;
  std::filesystem::remove(patchFile, ignored);
  WriteReplacing(patchFile, [&](std::ostream& out) {
    Patcher_Create(oldData, newData, out, [&](float p) {
      if (onProgress) onProgress(0.4f + 0.4f * p);
    });
  });
  if (onProgress) onProgress(1);
}

void Patch(const std::string& oldFile, const std::string& patchFile, const std::string& newFile,
           ProgressCallback onProgress) {
  if (onProgress) onProgress(0);
  std::ifstream input(oldFile, std::ios::binary);
  if (!input) throw IoError("cannot open " + oldFile);
  std::error_code ignored;
  std::filesystem::remove(newFile, ignored);
  WriteReplacing(newFile, [&](std::ostream& out) {
    Apply(
        input,
        [&patchFile] {
          auto stream = std::make_unique<std::ifstream>(patchFile, std::ios::binary);
          if (!*stream) throw IoError("cannot open " + patchFile);
          return std::unique_ptr<std::istream>(std::move(stream));
        },
        out, onProgress);
  });
  if (onProgress) onProgress(1);
}

}  // namespace vt::core::VTUtility::Patcher
