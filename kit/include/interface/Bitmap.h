#ifndef _BITMAP_H
#define _BITMAP_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <memory>

class BView;

namespace gfx {
class PixelBuffer;
}

// An off-screen picture; one that accepts views lets them draw into it.
class BBitmap
{
public:
	BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
			bool needsContiguous = false);
	virtual ~BBitmap();

	status_t InitCheck() const;
	bool IsValid() const;
	BRect Bounds() const { return fBounds; }
	color_space ColorSpace() const { return fSpace; }
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;

	bool Lock();
	void Unlock();

	void AddChild(BView* view);
	bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;

	// The pixels, for the kit and its hosts.
	const gfx::PixelBuffer& Pixels() const;

private:
	struct Private;
	BRect fBounds;
	color_space fSpace;
	std::unique_ptr<Private> fPrivate;
};

#endif
