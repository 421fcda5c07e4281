// The Color Info window. It shows what the picker posts, its current and
// background colors whenever either changes; a color typed here goes to the
// picker, which takes it as a color dropped on its preview and so posts it
// back here. Neither window ever locks the other.
#include "ColorInfoWindow.h"

#include "ColorField.h"
#include "ColorTextParser.h"
#include "ContrastRow.h"
#include "FormatRow.h"

#include <Catalog.h>
#include <ClipboardText.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <TextControl.h>
#include <TextView.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr float kWidth = 380;
constexpr float kMargin = 10;
constexpr float kEntryHeight = 20;
constexpr float kGap = 8;
constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kField = {255, 255, 255, 255};
constexpr rgb_color kRefused = {255, 208, 208, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr float kLeastDivider = 44;
constexpr float kLabelGap = 10;

const struct
{
	const char* name;
	const char* ratioFormat;
} kAgainst[3] = {
	// TRANSLATORS: %s is a contrast ratio, such as 4.50:1.
	{"background", B_TRANSLATE_MARK("%s on background")},
	// TRANSLATORS: %s is a contrast ratio, such as 4.50:1.
	{"white", B_TRANSLATE_MARK("%s on white")},
	// TRANSLATORS: %s is a contrast ratio, such as 4.50:1.
	{"black", B_TRANSLATE_MARK("%s on black")},
};

// As wide as the English texts need, or as the longer texts of a language.
float WindowWidth()
{
	float width = kWidth;
	for (const auto& against : kAgainst)
		width = std::max(width,
						 2 * kMargin + ContrastRow::LeastWidth(B_TRANSLATE(against.ratioFormat)));
	return width;
}

float WindowHeight()
{
	return kMargin + kEntryHeight + kGap + int32(FORMAT_COUNT) * FormatRow::kHeight + kGap +
		   3 * ContrastRow::kHeight + kMargin - 1;
}

bool IsEnterKey(const BMessage* message)
{
	const char* bytes = NULL;
	return message->FindString("bytes", &bytes) == B_OK && bytes[0] == B_ENTER && bytes[1] == '\0';
}

bool FindFormat(const BMessage* message, color_format* format)
{
	int32 index = 0;
	if (message->FindInt32("format", &index) != B_OK || index < 0 || index >= FORMAT_COUNT)
		return false;
	*format = color_format(index);
	return true;
}

} // namespace

ColorInfoWindow::ColorInfoWindow(BPoint where, rgb_color color, rgb_color back, color_format chosen,
								 const BMessenger& picker)
	: BWindow(BRect(where.x, where.y, where.x + WindowWidth() - 1, where.y + WindowHeight() - 1),
			  B_TRANSLATE("Color Info"), B_TITLED_WINDOW,
			  B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE),
	  fPicker(picker), fColor(color), fBack(back)
{
	BView* top = new BView(Bounds(), "", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	top->SetViewColor(kPanel);
	AddChild(top);

	// Return is taken in DispatchMessage, so the control sends nothing itself.
	const float right = Bounds().right - kMargin;
	fEntry = new BTextControl(BRect(kMargin, kMargin, right, kMargin + kEntryHeight - 1), "entry",
							  B_TRANSLATE("Color"), "", NULL);
	fEntry->SetDivider(
		std::max(kLeastDivider, std::ceil(fEntry->StringWidth(fEntry->Label())) + kLabelGap));
	top->AddChild(fEntry);

	float y = kMargin + kEntryHeight + kGap;
	BuildRows(top, &y);
	y += kGap;
	BuildContrast(top, &y);

	fRows[chosen]->SetChosen(true);
	Follow(color, back);
	fEntry->MakeFocus(true);
}

void ColorInfoWindow::BuildRows(BView* top, float* y)
{
	for (int32 i = 0; i < FORMAT_COUNT; i++) {
		fRows[i] =
			new FormatRow(BRect(kMargin, *y, Bounds().right - kMargin, *y + FormatRow::kHeight - 1),
						  color_format(i));
		top->AddChild(fRows[i]);
		*y += FormatRow::kHeight;
	}
}

void ColorInfoWindow::BuildContrast(BView* top, float* y)
{
	for (int32 i = 0; i < 3; i++) {
		fContrast[i] = new ContrastRow(
			BRect(kMargin, *y, Bounds().right - kMargin, *y + ContrastRow::kHeight - 1),
			kAgainst[i].name, B_TRANSLATE(kAgainst[i].ratioFormat));
		top->AddChild(fContrast[i]);
		*y += ContrastRow::kHeight;
	}
}

// Rows whose text stays the same are not drawn again.
void ColorInfoWindow::Follow(rgb_color color, rgb_color back)
{
	fColor = color;
	fBack = back;
	for (FormatRow* row : fRows)
		row->SetText(FormatColor(color, row->Format()));
	fContrast[0]->SetColors(color, back);
	fContrast[1]->SetColors(color, kWhite);
	fContrast[2]->SetColors(color, kBlack);
}

void ColorInfoWindow::MessageReceived(BMessage* message)
{
	using Handler = void (ColorInfoWindow::*)(BMessage*);
	static const std::pair<uint32, Handler> kHandlers[] = {
		{MSG_INFO_SHOW, &ColorInfoWindow::OnShow},
		{MSG_INFO_RAISE, &ColorInfoWindow::OnRaise},
		{MSG_ROW_COPY, &ColorInfoWindow::OnRowCopy},
		{MSG_ROW_CHOOSE, &ColorInfoWindow::OnRowChoose},
	};
	for (const auto& [what, handler] : kHandlers) {
		if (message->what == what) {
			(this->*handler)(message);
			return;
		}
	}
	BWindow::MessageReceived(message);
}

void ColorInfoWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN && fEntry->TextView()->IsFocus() && IsEnterKey(message)) {
		OnEntered();
		return;
	}
	BWindow::DispatchMessage(message, handler);
	// Any edit, typed, pasted or dropped, ends the refusal.
	if (fRefused && fRefusedText != fEntry->Text())
		SetRefused(false);
}

// Only a close by the user is news to the picker: when the application
// quits, it closes this window from its own thread, and the picker keeps
// the window as open for the next start.
void ColorInfoWindow::Quit()
{
	if (find_thread(NULL) == Thread())
		fPicker.SendMessage(MSG_INFO_CLOSED);
	BWindow::Quit();
}

void ColorInfoWindow::OnShow(BMessage* message)
{
	rgb_color color = fColor;
	rgb_color back = fBack;
	FindColorField(message, "color", &color);
	FindColorField(message, "back", &back);
	Follow(color, back);
}

void ColorInfoWindow::OnRaise(BMessage*)
{
	Activate(true);
}

void ColorInfoWindow::OnRowCopy(BMessage* message)
{
	color_format format;
	if (!FindFormat(message, &format))
		return;
	const BString& text = fRows[format]->Text();
	set_clipboard_text(text.String(), text.Length());
}

void ColorInfoWindow::OnRowChoose(BMessage* message)
{
	color_format format;
	if (!FindFormat(message, &format))
		return;
	for (FormatRow* row : fRows)
		row->SetChosen(row->Format() == format);
	BMessage chosen(MSG_INFO_FORMAT);
	chosen.AddInt32("format", format);
	fPicker.SendMessage(&chosen);
}

void ColorInfoWindow::OnEntered()
{
	const char* text = fEntry->Text();
	rgb_color entered = {};
	fEntry->TextView()->SelectAll();
	if (!ParseColorText(text, int32(strlen(text)), &entered)) {
		fRefusedText = text;
		SetRefused(true);
		return;
	}
	SetRefused(false);
	BMessage message(MSG_INFO_ENTERED);
	AddColorField(&message, "RGBColor", entered);
	fPicker.SendMessage(&message);
}

void ColorInfoWindow::SetRefused(bool refused)
{
	if (refused == fRefused)
		return;
	fRefused = refused;
	BTextView* field = fEntry->TextView();
	field->SetViewColor(refused ? kRefused : kField);
	field->Invalidate();
}
