#ifndef GFX_MIX_TABLE_H
#define GFX_MIX_TABLE_H

#include <SupportDefs.h>

namespace gfx {

// One color laid over one pixel at every coverage, as text blends it. Text
// on a view's fill meets the same pixel again and again: each mix is worked
// out once, on first use. Pixels are PixelBuffer's packed ones.
class MixTable
{
public:
	// The calling thread's table of `over` on `under`: each thread keeps a few,
	// the least recently made one giving way.
	static MixTable& Of(uint32 over, uint32 under);
	// `over` mixed into `under` by coverage / 255, each channel rounded.
	static uint32 Mix(uint32 over, uint32 under, uint32 coverage);

	uint32 Under() const { return fUnder; }
	uint32 At(uint32 coverage)
	{
		uint32& mixed = fMixed[coverage];
		// 0 is no pixel (their alpha is 0xff): not worked out yet.
		if (mixed == 0)
			mixed = Mix(fOver, fUnder, coverage);
		return mixed;
	}

private:
	uint32 fOver = 0;
	uint32 fUnder = 0;
	uint32 fMixed[256] = {};
};

} // namespace gfx

#endif
