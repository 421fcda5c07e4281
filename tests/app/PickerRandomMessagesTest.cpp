// Random messages at the picker window from a fixed seed (QUELVA_SEED picks
// another): every code the window handles, with its fields missing, of the
// wrong type or of odd values, drops anywhere on and off the window, and the
// window's own controls reporting as they do. After each batch the window must
// be in step: sliders, fields, masks and preview agree with the color.
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"
#include "PickerFixture.h"

#include "BackgroundView.h"
#include "host/headless/HeadlessHost.h"

#include <MenuItem.h>
#include <TextControl.h>
#include <TextView.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_THREAD__)
#define QUELVA_THREAD_SANITIZER 1
#elif defined(__SANITIZE_ADDRESS__)
#define QUELVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUELVA_THREAD_SANITIZER 1
#elif __has_feature(address_sanitizer)
#define QUELVA_ADDRESS_SANITIZER 1
#endif
#endif

// The window draws three widgets for most messages, so slower builds send
// fewer to stay well within a minute.
#if defined(QUELVA_THREAD_SANITIZER) || !defined(__OPTIMIZE__)
constexpr int32 kMessages = 10000;
#elif defined(QUELVA_ADDRESS_SANITIZER)
constexpr int32 kMessages = 40000;
#else
constexpr int32 kMessages = 100000;
#endif
constexpr int32 kBatch = 1000;
constexpr uint32 kDefaultSeed = 20261222;

uint32 ChosenSeed()
{
	const char* text = getenv("QUELVA_SEED");
	if (text == NULL || *text == '\0')
		return kDefaultSeed;
	return uint32(strtoul(text, NULL, 0));
}

bool SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

uint8 ChannelOf(rgb_color color, int32 index)
{
	return index == 0 ? color.red : index == 1 ? color.green : color.blue;
}

// An object that belongs to no window: a "source" that matches nothing.
int gForeignObject;

// The first of the window's views frames contains a point, as a drop sees it.
enum class DropTarget { kCurrentColor, kWell, kBackground };

class PickerRandomMessages : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
		fSeed = ChosenSeed();
		fRandom.seed(fSeed);
		std::printf("seed %u (QUELVA_SEED chooses another)\n", fSeed);
		Locked([&] { LearnTheWindow(); });
	}

	void LearnTheWindow()
	{
		fOrigin = win->Frame().LeftTop();
		fWindowBounds = win->Bounds();
		fPreviewFrame = win->preview->Frame();
		for (int32 i = 0; i < 3; i++) {
			fSliderFrames[i] = win->slider[i]->Frame();
			fSliders[i] = static_cast<BControl*>(win->slider[i]);
			fSources.push_back(static_cast<BControl*>(win->slider[i]));
			fSources.push_back(static_cast<BControl*>(win->entry[i]));
		}
		for (int32 i = 0; i < kWellCount; i++) {
			fWellFrames[i] = win->well[i]->Frame();
			fWellColors[i] = win->well[i]->GetColor();
			fSources.push_back(static_cast<BView*>(win->well[i]));
		}
		fBackgroundColor = win->background->ViewColor();
		fBarePoint = FindBarePoint();
		fSources.push_back(static_cast<BView*>(win->preview));
		fSources.push_back(static_cast<BView*>(win->background));
		fSources.push_back(&gForeignObject);
		fSources.push_back(NULL);
	}

	// A point of the background that no other view covers.
	BPoint FindBarePoint() const
	{
		for (float y = 0; y <= fWindowBounds.bottom; y++) {
			for (float x = 0; x <= fWindowBounds.right; x++) {
				if (!IsCovered(BPoint(x, y)))
					return BPoint(x, y);
			}
		}
		ADD_FAILURE() << "the background is covered everywhere";
		return BPoint();
	}

	bool IsCovered(BPoint point) const
	{
		for (int32 i = 0; i < win->background->CountChildren(); i++) {
			if (win->background->ChildAt(i)->Frame().Contains(point))
				return true;
		}
		return false;
	}

	int32 Below(int32 count) { return int32(fRandom() % uint32(count)); }
	bool OneIn(int32 count) { return Below(count) == 0; }
	float Between(float low, float high)
	{
		return std::uniform_real_distribution<float>(low, high)(fRandom);
	}

	int32 RandomInt32()
	{
		static const int32 kEdges[] = {0,	1,	 2,		3,		   -1,		  254,
									   255, 256, 65535, INT32_MIN, INT32_MAX, 0xFFFF + 1};
		if (OneIn(2))
			return kEdges[Below(int32(std::size(kEdges)))];
		return int32(fRandom());
	}

	const void* RandomSource() { return fSources[size_t(Below(int32(fSources.size())))]; }

	// A point in the window's coordinates: in a target, on its edges, in the
	// gaps, off the window, or not a number at all.
	BPoint RandomWindowPoint()
	{
		BRect frame;
		switch (Below(6)) {
		case 0:
			frame = fPreviewFrame;
			break;
		case 1:
			frame = fSliderFrames[Below(3)];
			break;
		case 2:
			frame = fWellFrames[Below(kWellCount)];
			break;
		case 3:
			frame = fWindowBounds;
			break;
		case 4:
			frame = fWindowBounds.InsetByCopy(-400, -400);
			break;
		default: {
			static const float kOdd[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
										 std::numeric_limits<float>::quiet_NaN(), -0.5f};
			return BPoint(kOdd[Below(5)], kOdd[Below(5)]);
		}
		}
		if (OneIn(3)) {
			// Exactly on a corner or just outside it: edges belong to the frame.
			float x = OneIn(2) ? frame.left : frame.right;
			float y = OneIn(2) ? frame.top : frame.bottom;
			return BPoint(x + float(Below(3) - 1), y + float(Below(3) - 1));
		}
		return BPoint(Between(frame.left, frame.right), Between(frame.top, frame.bottom));
	}

	// Adds `name` with the expected type most of the time, else with another
	// one or not at all.
	void AddRandomField(BMessage* message, const char* name, type_code expected)
	{
		int32 choice = Below(8);
		if (choice < 4) {
			AddRandomFieldOfType(message, name, expected);
			return;
		}
		if (choice < 6)
			AddRandomFieldOfType(message, name, RandomType());
		else if (choice < 7)
			message->AddPointer(name, RandomSource());
	}

	type_code RandomType()
	{
		static const type_code kTypes[] = {B_INT32_TYPE, B_INT64_TYPE,	   B_STRING_TYPE,
										   B_POINT_TYPE, B_RGB_COLOR_TYPE, B_FLOAT_TYPE};
		return kTypes[Below(int32(std::size(kTypes)))];
	}

	void AddRandomFieldOfType(BMessage* message, const char* name, type_code type)
	{
		switch (type) {
		case B_INT32_TYPE:
			message->AddInt32(name, RandomInt32());
			break;
		case B_INT64_TYPE:
			message->AddInt64(name, int64(RandomInt32()) << Below(33));
			break;
		case B_STRING_TYPE:
			message->AddString(name, OneIn(2) ? "" : "128");
			break;
		case B_POINT_TYPE:
			message->AddPoint(name, fOrigin + RandomWindowPoint());
			break;
		case B_POINTER_TYPE:
			message->AddPointer(name, RandomSource());
			break;
		case B_FLOAT_TYPE:
			message->AddFloat(name, Between(-300, 300));
			break;
		default:
			AddRandomData(message, name, type);
			break;
		}
	}

	void AddRandomData(BMessage* message, const char* name, type_code type)
	{
		uint8 bytes[8];
		int32 size = Below(9);
		for (uint8& byte : bytes)
			byte = uint8(fRandom());
		message->AddData(name, type, bytes, size);
	}

	// What a sender that is not a slider might post; the slider reports that
	// the window relies on come from the sliders themselves (ReportFromSlider).
	BMessage RandomPost()
	{
		// 'zzzz' is no code of the window's: the platform's default gets it.
		static const uint32 kCodes[] = {MSG_LEFT, MSG_RIGHT, MSG_MODE, MSG_TEXT, MSG_COLOR,
										MSG_MENU, B_PASTE,	 B_PASTE,  'zzzz'};
		BMessage message(kCodes[Below(int32(std::size(kCodes)))]);
		switch (message.what) {
		case MSG_MODE:
			if (OneIn(2))
				message.AddInt32("index", Below(3));
			else
				AddRandomField(&message, "index", B_INT32_TYPE);
			break;
		case MSG_TEXT:
			AddRandomField(&message, "source", B_POINTER_TYPE);
			break;
		case MSG_COLOR:
			AddRandomField(&message, "be:value", B_INT32_TYPE);
			AddNonSliderSource(&message);
			break;
		case MSG_MENU:
			// A real point would open a menu window each time; the others must
			// be ignored.
			if (!OneIn(3))
				AddRandomFieldOfType(&message, "point", OneIn(2) ? B_INT64_TYPE : B_STRING_TYPE);
			break;
		case B_PASTE:
			AddRandomDrop(&message);
			break;
		default:
			if (OneIn(4))
				AddRandomField(&message, "be:value", B_INT32_TYPE);
			break;
		}
		return message;
	}

	// Any "source" but a slider, in a field of any type or none.
	void AddNonSliderSource(BMessage* message)
	{
		if (OneIn(4)) {
			if (OneIn(2))
				AddRandomFieldOfType(message, "source", RandomType());
			return;
		}
		const void* source = RandomSource();
		for (const void* control : fSliders) {
			if (source == control)
				source = NULL;
		}
		message->AddPointer("source", source);
	}

	void AddRandomDrop(BMessage* message)
	{
		if (OneIn(6))
			message->AddString("text/plain", "#102030");
		if (!OneIn(8))
			AddRandomData(message, "RGBColor", OneIn(6) ? B_RAW_TYPE : B_RGB_COLOR_TYPE);
		if (OneIn(8))
			AddRandomField(message, "_drop_point_", B_POINT_TYPE);
		else if (!OneIn(10))
			message->AddPoint("_drop_point_", fOrigin + RandomWindowPoint());
		ExpectDrop(*message);
	}

	// Remembers what a drop does to the wells and the background, which no
	// other message touches.
	void ExpectDrop(const BMessage& message)
	{
		const void* data = NULL;
		ssize_t size = 0;
		BPoint point;
		if (message.FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size) != B_OK || size < 4 ||
			message.FindPoint("_drop_point_", &point) != B_OK)
			return;
		const uint8* bytes = static_cast<const uint8*>(data);
		rgb_color dropped = {bytes[0], bytes[1], bytes[2], bytes[3]};
		point -= fOrigin;
		if (fPreviewFrame.Contains(point) || fSliderFrames[0].Contains(point) ||
			fSliderFrames[1].Contains(point) || fSliderFrames[2].Contains(point))
			return;
		bool hitWell = false;
		for (int32 i = 0; i < kWellCount; i++) {
			if (fWellFrames[i].Contains(point)) {
				fWellColors[i] = dropped;
				hitWell = true;
			}
		}
		if (!hitWell)
			fBackgroundColor = dropped;
	}

	// In the test's thread with the window locked, as a slider's tracking
	// thread or the user at a field would.
	void ActLikeTheUser()
	{
		switch (Below(3)) {
		case 0:
			ReportFromSlider(Below(3), Below(256));
			break;
		case 1:
			if (OneIn(4))
				CommitSetText(Below(3));
			else
				CommitTypedText(Below(3));
			break;
		default:
			MoveFocus();
			break;
		}
	}

	void ReportFromSlider(int32 index, int32 value)
	{
		win->slider[index]->SetValue(value);
		win->slider[index]->Invoke();
	}

	// Text the field's filter lets through in the mode in force.
	void CommitTypedText(int32 index)
	{
		static const char* const kAllowed[] = {"0123456789.", "0123456789abcdefABCDEF",
											   "0123456789"};
		int32 mode = win->mode;
		std::string typed;
		int32 length = Below(win->entry[index]->TextView()->MaxBytes() + 1);
		for (int32 i = 0; i < length; i++) {
			const char* allowed = kAllowed[mode];
			typed += allowed[Below(int32(strlen(allowed)))];
		}
		win->entry[index]->SetText(typed.c_str());
		win->entry[index]->Invoke();
	}

	// Text only a program could put there, bypassing the filter.
	void CommitSetText(int32 index)
	{
		static const char* const kOdd[] = {"-5",   " 12",	   "1e10",		  "nan", "inf",
										   "0x1F", "ffffffff", "99999999999", ".",	 "-0.5",
										   "1.5",  "abc",	   "\xff\xfe"};
		win->entry[index]->SetText(kOdd[Below(int32(std::size(kOdd)))]);
		win->entry[index]->Invoke();
	}

	void MoveFocus()
	{
		int32 choice = Below(7);
		if (choice < 3)
			win->slider[choice]->MakeFocus();
		else if (choice < 6)
			win->entry[choice - 3]->MakeFocus();
		else if (BView* focus = win->CurrentFocus())
			focus->MakeFocus(false);
	}

	// Sends one batch: mostly posted messages, some user actions between them.
	void SendBatch()
	{
		for (int32 i = 0; i < kBatch; i++) {
			if (OneIn(5)) {
				Locked([&] { ActLikeTheUser(); });
				continue;
			}
			BMessage message = RandomPost();
			win->PostMessage(&message);
		}
		Sync();
		win->ForgetReceived();
	}

	// What holds whatever the senders did: one mode in force and marked, the
	// preview and the sliders' masks showing the color, the drops' targets.
	void ExpectSound()
	{
		ASSERT_GE(win->mode, MODE_FLOAT);
		ASSERT_LE(win->mode, MODE_INTEGER);
		for (int32 i = 0; i < 3; i++) {
			EXPECT_EQ(win->modeItem[i]->IsMarked(), i == win->mode) << "mode item " << i;
			EXPECT_EQ(win->entry[i]->TextView()->MaxBytes(), win->mode == MODE_FLOAT ? 4
															 : win->mode == MODE_HEX ? 2
																					 : 3);
		}
		rgb_color color = win->color;
		EXPECT_TRUE(SameColor(win->preview->ViewColor(), color))
			<< win->preview->ViewColor() << " shown for " << color;
		for (int32 i = 0; i < 3; i++) {
			// A slider's own channel of its mask is the one it draws across.
			rgb_color expected = color;
			rgb_color mask = win->slider[i]->mask;
			(i == 0 ? expected.red : i == 1 ? expected.green : expected.blue) = ChannelOf(mask, i);
			EXPECT_TRUE(SameColor(mask, expected))
				<< "slider " << i << " masked " << mask << " for " << color;
		}
		for (int32 i = 0; i < kWellCount; i++)
			EXPECT_TRUE(SameColor(win->well[i]->GetColor(), fWellColors[i])) << "well " << i;
		EXPECT_TRUE(SameColor(win->background->ViewColor(), fBackgroundColor));
		ExpectShown(win->preview->Frame().LeftTop() + BPoint(10, 10), color, "preview");
		ExpectShown(fBarePoint, fBackgroundColor, "background");
	}

	// Alpha never shows, so only red, green and blue are compared.
	void ExpectShown(BPoint point, rgb_color expected, const char* what)
	{
		rgb_color shown = host::headless::PixelAt(win, int32(point.x), int32(point.y));
		expected.alpha = shown.alpha;
		EXPECT_TRUE(SameColor(shown, expected))
			<< what << " shows " << shown << " instead of " << expected;
	}

	// Holds once the sliders have reported what they show.
	void ExpectInStep()
	{
		ExpectSound();
		rgb_color color = win->color;
		for (int32 i = 0; i < 3; i++) {
			int32 channel = ChannelOf(color, i);
			EXPECT_EQ(win->slider[i]->Value(), channel) << "slider " << i << " for " << color;
			EXPECT_STREQ(win->entry[i]->Text(), FormatChannel(channel, win->mode).String())
				<< "field " << i << " for " << color << " in mode " << win->mode;
		}
	}

	uint32 fSeed = 0;
	std::mt19937 fRandom;
	BPoint fOrigin;
	BRect fWindowBounds;
	BRect fPreviewFrame;
	BRect fSliderFrames[3];
	const void* fSliders[3] = {};
	BRect fWellFrames[kWellCount];
	rgb_color fWellColors[kWellCount];
	rgb_color fBackgroundColor;
	BPoint fBarePoint;
	std::vector<const void*> fSources;
};

TEST_F(PickerRandomMessages, StayInStepWhateverTheSendersSend)
{
	for (int32 sent = 0; sent < kMessages; sent += kBatch) {
		SCOPED_TRACE(testing::Message() << "seed " << fSeed << ", batch from " << sent);
		SendBatch();
		Locked([&] { ExpectInStep(); });
		if (HasFailure())
			return;
	}
}

// A report that names a slider but carries another value, or none, is not
// what a slider sends; the window follows it as documented and must come back
// in step once the sliders report again.
TEST_F(PickerRandomMessages, RecoverFromReportsNoSliderSent)
{
	for (int32 sent = 0; sent < kMessages / 4; sent += kBatch) {
		SCOPED_TRACE(testing::Message() << "seed " << fSeed << ", batch from " << sent);
		for (int32 i = 0; i < kBatch; i++) {
			BMessage message(MSG_COLOR);
			AddRandomField(&message, "be:value", B_INT32_TYPE);
			message.AddPointer("source", fSliders[Below(3)]);
			win->PostMessage(&message);
			if (OneIn(4)) {
				BMessage other = RandomPost();
				win->PostMessage(&other);
			}
		}
		Sync();
		win->ForgetReceived();
		Locked([&] { ExpectSound(); });
		if (HasFailure())
			return;
	}
	Locked([&] {
		for (int32 i = 0; i < 3; i++)
			ReportFromSlider(i, win->slider[i]->Value());
	});
	Sync();
	Locked([&] { ExpectInStep(); });
}

} // namespace
