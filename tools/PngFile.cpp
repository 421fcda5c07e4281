/*
 * Builds a whole PNG in memory and writes it out in one go. WritePng turns the pixels into
 * filtered rows, packs them with zlib into a single IDAT chunk and has PutChunk frame header, data
 * and end, with PutBE32 for the big-endian integers PNG uses. The path is opened last, so a size
 * mismatch or failed compression leaves an existing file untouched.
 */
#include "PngFile.h"

#include <zlib.h>

#include <fstream>

namespace {

void PutBE32(std::vector<uint8>& out, uint32 v)
{
	for (int i = 3; i >= 0; i--)
		out.push_back(uint8(v >> (8 * i)));
}

void PutChunk(std::vector<uint8>& out, const char* type, const std::vector<uint8>& data)
{
	PutBE32(out, uint32(data.size()));
	// The CRC covers the four type bytes and the data but not the length, so the start is taken
	// after the length.
	const size_t start = out.size();
	out.insert(out.end(), type, type + 4);
	out.insert(out.end(), data.begin(), data.end());
	PutBE32(out, uint32(crc32(0, out.data() + start, uInt(out.size() - start))));
}

} // namespace

bool WritePng(const std::string& path, int32 width, int32 height, const std::vector<uint32>& pixels)
{
	if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
		return false;
	// Each row starts with filter type 0: the bytes as they are.
	std::vector<uint8> raw;
	raw.reserve(size_t(height) * (1 + 4 * size_t(width)));
	for (size_t i = 0; i < pixels.size(); i++) {
		if (i % size_t(width) == 0)
			raw.push_back(0);
		const uint32 p = pixels[i];
		// Alpha moves from the top byte to the last: 0xFF339866 becomes 33 98 66 FF.
		raw.insert(raw.end(), {uint8(p >> 16), uint8(p >> 8), uint8(p), uint8(p >> 24)});
	}
	uLongf packedSize = compressBound(uLong(raw.size()));
	std::vector<uint8> packed(packedSize);
	if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
		return false;
	// compress2 has replaced the upper bound with the real length; the spare bytes must not reach
	// the chunk.
	packed.resize(packedSize);

	std::vector<uint8> header;
	PutBE32(header, uint32(width));
	PutBE32(header, uint32(height));
	header.insert(header.end(), {8, 6, 0, 0, 0});
	std::vector<uint8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	PutChunk(png, "IHDR", header);
	PutChunk(png, "IDAT", packed);
	PutChunk(png, "IEND", {});
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
	return out.good();
}
