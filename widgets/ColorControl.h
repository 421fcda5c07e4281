#ifndef WIDGETS_COLOR_CONTROL_H
#define WIDGETS_COLOR_CONTROL_H

#include <Control.h>

// A channel slider: a 256-step gradient of one channel over `mask`, with a
// marker at the value. Always 260 x 21 pixels.
class ColorControl : public BControl
{
public:
	ColorControl(BRect frame, BMessage* message);
	~ColorControl() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MessageReceived(BMessage* message) override;
	void GetAccessibleInfo(accessible_info* info) const override;
	bool SetAccessibleValue(double value) override;

	// The channel is taken modulo 3. Neither setter redraws.
	void SetColor(uint32 channel);
	void SetMask(rgb_color mask);

	// Body of the tracking thread a press starts; follows the pointer until
	// no button is held or the window is gone.
	static int32 __mouse(void* data);

	rgb_color mask;
	uint32 channel;

private:
	void StepBy(int32 delta);
};

#endif
