// A small kit program for the host scripts: one window with a text field and
// a colored pad that reports what reaches it on stdout, one line per event.
//   hostdemo [--dialog] [--alert]
// Ctrl+T retitles the window "Renamed", Ctrl+M moves it to (50, 60), Ctrl+R
// makes it 250 x 150.
// Lines: "ready", "down X Y BUTTONS CLICKS MODIFIERS" (screen coordinates),
// "up X Y BUTTONS", "drag X Y" (moves with a button held), "key HEXBYTES
// MODIFIERS", "text TEXT", "item INDEX",
// "active 0|1", "moved X Y", "quit", and for a drop from another program
// "drop X Y[ color R G B A][ text TEXT]" (the drop point on the screen).

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstring>

namespace {

enum : uint32 {
	kMsgText = 'text',
	kMsgItem = 'item',
	kMsgRetitle = 'titl',
	kMsgMove = 'move',
	kMsgResize = 'size'
};

// The pad's color; the scripts probe for it.
const rgb_color kPadColor = {0x20, 0x40, 0x80, 255};

int32 Int32Of(const BMessage* message, const char* name)
{
	int32 value = 0;
	if (message != NULL)
		message->FindInt32(name, &value);
	return value;
}

void PrintDrop(const BMessage* message)
{
	BPoint where;
	if (message->FindPoint("_drop_point_", &where) != B_OK)
		return;
	printf("drop %d %d", int(where.x), int(where.y));
	const void* data = NULL;
	ssize_t size = 0;
	if (message->FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size) == B_OK && size >= 4) {
		const uint8* c = static_cast<const uint8*>(data);
		printf(" color %d %d %d %d", c[0], c[1], c[2], c[3]);
	}
	if (message->FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK)
		printf(" text %.*s", int(size), static_cast<const char*>(data));
	printf("\n");
}

class Pad : public BView
{
public:
	Pad(BRect frame) : BView(frame, "pad", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
	{
		SetViewColor(kPadColor);
		fMenu.AddItem(new BMenuItem("First", new BMessage(kMsgItem)));
		fMenu.AddItem(new BMenuItem("Second", new BMessage(kMsgItem)));
	}

	void AttachedToWindow() override
	{
		for (int32 i = 0; i < fMenu.CountItems(); i++)
			fMenu.ItemAt(i)->SetTarget(Window());
	}

	void MouseDown(BPoint where) override
	{
		const BMessage* message = Window()->CurrentMessage();
		BPoint screen = ConvertToScreen(where);
		uint32 buttons = uint32(Int32Of(message, "buttons"));
		printf("down %d %d %u %d %d\n", int(screen.x), int(screen.y), buttons,
			   int(Int32Of(message, "clicks")), int(Int32Of(message, "modifiers")));
		MakeFocus(true);
		if (buttons & B_SECONDARY_MOUSE_BUTTON)
			fMenu.Go(screen, true, false, true);
	}

	void MouseUp(BPoint where) override
	{
		BPoint screen = ConvertToScreen(where);
		printf("up %d %d %d\n", int(screen.x), int(screen.y),
			   int(Int32Of(Window()->CurrentMessage(), "buttons")));
	}

	void MouseMoved(BPoint where, uint32, const BMessage*) override
	{
		if (Int32Of(Window()->CurrentMessage(), "buttons") == 0)
			return;
		BPoint screen = ConvertToScreen(where);
		printf("drag %d %d\n", int(screen.x), int(screen.y));
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		printf("key ");
		for (int32 i = 0; i < numBytes; i++)
			printf("%02x", unsigned(uint8(bytes[i])));
		printf(" %d\n", int(Int32Of(Window()->CurrentMessage(), "modifiers")));
	}

private:
	BPopUpMenu fMenu{"pad menu", false, false};
};

class DemoWindow : public BWindow
{
public:
	DemoWindow()
		: BWindow(BRect(100, 120, 299, 219), "Kit d\xc3\xa9mo \xe2\x9c\x93", B_TITLED_WINDOW,
				  B_NOT_RESIZABLE | B_NOT_ZOOMABLE)
	{
		fText = new BTextControl(BRect(10, 5, 189, 30), "text", "", "", new BMessage(kMsgText));
		fText->SetDivider(0);
		AddChild(fText);
		AddChild(new Pad(BRect(0, 40, 199, 99)));
		AddShortcut('t', 0, new BMessage(kMsgRetitle));
		AddShortcut('m', 0, new BMessage(kMsgMove));
		AddShortcut('r', 0, new BMessage(kMsgResize));
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
		case kMsgText:
			printf("text %s\n", fText->Text());
			break;
		case kMsgItem:
			printf("item %d\n", int(Int32Of(message, "index")));
			break;
		case kMsgRetitle:
			SetTitle("Renamed");
			break;
		case kMsgMove:
			MoveTo(50, 60);
			break;
		case kMsgResize:
			ResizeTo(249, 149);
			break;
		case B_PASTE:
			PrintDrop(message);
			break;
		default:
			BWindow::MessageReceived(message);
		}
	}

	void WindowActivated(bool active) override { printf("active %d\n", active ? 1 : 0); }

	void FrameMoved(BPoint where) override { printf("moved %d %d\n", int(where.x), int(where.y)); }

	bool QuitRequested() override
	{
		printf("quit\n");
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	BTextControl* fText;
};

} // namespace

int main(int argc, char** argv)
{
	setvbuf(stdout, NULL, _IOLBF, 0);
	BApplication app("application/x-vnd.test-hostdemo");
	(new DemoWindow())->Show();
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--dialog") == 0) {
			(new BWindow(BRect(400, 120, 499, 169), "Dialog", B_MODAL_WINDOW,
						 B_NOT_RESIZABLE | B_NOT_ZOOMABLE))
				->Show();
		}
		if (strcmp(argv[i], "--alert") == 0)
			(new BAlert("Note", "Press Enter", "OK"))->Go(NULL);
	}
	printf("ready\n");
	app.Run();
	return 0;
}
