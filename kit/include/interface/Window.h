#ifndef _WINDOW_H
#define _WINDOW_H

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>

#include <memory>

class BMessage;
class BView;

namespace host {
class Window;
}

// A window: a looper with its own thread, a view hierarchy and a framebuffer.
class BWindow : public BLooper
{
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
			uint32 workspace = B_CURRENT_WORKSPACE);
	~BWindow() override;

	// Shows the window; the first call starts its thread.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	// Closes and deletes the window, from its own thread or another that holds the lock.
	void Quit() override;
	bool QuitRequested() override;
	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;
	virtual void WindowActivated(bool active);
	virtual void FrameMoved(BPoint newPosition);

	BRect Bounds() const;
	BRect Frame() const;
	const char* Title() const;
	void SetTitle(const char* title);
	window_type Type() const;
	uint32 Flags() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void ResizeTo(float width, float height);
	void Activate(bool active = true);
	bool IsActive() const;

	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(BPoint point) const;
	BView* CurrentFocus() const;

	// The message is posted to the window (or the target) when the key is
	// pressed with Command and the given modifiers. Takes the message over.
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
	void RemoveShortcut(uint32 key, uint32 modifiers);
	bool HasShortcut(uint32 key, uint32 modifiers);

	BPoint ConvertToScreen(BPoint point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// Runs any queued update now instead of after the current message.
	void UpdateIfNeeded();

	struct Private;

private:
	friend class BView;
	friend struct Private;
	std::unique_ptr<Private> fWindowPrivate;
};

#endif
