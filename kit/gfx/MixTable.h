#ifndef GFX_MIX_TABLE_H
#define GFX_MIX_TABLE_H

#include <SupportDefs.h>

namespace gfx {

// One color laid over one pixel at every coverage, as text blends it. Text
// on a view's fill meets the same pixel again and again: each mix is worked
// out once. Pixels are PixelBuffer's packed ones.
class MixTable
{
public:
	// The calling thread's table of `over` on `under`: each thread keeps a few,
	// the least recently made one giving way.
	static MixTable& Of(uint32 over, uint32 under);
	// `over` mixed into `under` by coverage / 255, each channel rounded.
	static uint32 Mix(uint32 over, uint32 under, uint32 coverage);

	uint32 Over() const { return fOver; }
	uint32 Under() const { return fUnder; }
	// The under pixel itself at coverage 0, the color at 255.
	uint32 At(uint8 coverage) const { return fMixed[coverage]; }

private:
	uint32 fOver = 0;
	uint32 fUnder = 0;
	uint32 fMixed[256] = {};
};

} // namespace gfx

#endif
