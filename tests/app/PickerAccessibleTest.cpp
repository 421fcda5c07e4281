// The picker as the kit describes it to screen readers, and readers' requests
// as the window carries them out; the bus itself is the x11 script's part.
#include "PickerFixture.h"

#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleIds.h"

#include <Alert.h>
#include <TextControl.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace a11y = kit::accessibility;

namespace {

class PickerAccessible : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
	}

	std::shared_ptr<a11y::WindowTree> Tree()
	{
		std::shared_ptr<a11y::WindowTree> tree;
		Locked([&] { tree = a11y::Describe(win); });
		return tree;
	}

	// The nodes by name, the text controls' own panels left out.
	std::map<std::string, a11y::Node> Named()
	{
		std::map<std::string, a11y::Node> nodes;
		const std::shared_ptr<a11y::WindowTree> tree = Tree();
		for (const a11y::Node& node : tree->nodes) {
			if (node.info.role != B_ACCESSIBLE_PANEL)
				nodes[node.info.name.String()] = node;
		}
		return nodes;
	}

	void Ask(uint32 id, int32 op, float value = 0)
	{
		BMessage request(a11y::kMsgAccessible);
		request.AddInt32("id", int32(id));
		request.AddInt32("op", op);
		request.AddFloat("value", value);
		Post(request);
	}

	void Edit(uint32 id, accessible_text_op op, int32 start, int32 end, const char* text = "")
	{
		BMessage request(a11y::kMsgAccessible);
		request.AddInt32("id", int32(id));
		request.AddInt32("op", a11y::kOpEditText);
		request.AddInt32("edit", int32(op));
		request.AddInt32("start", start);
		request.AddInt32("end", end);
		request.AddString("text", text);
		Post(request);
	}
};

} // namespace

TEST_F(PickerAccessible, WidgetsHaveTheirNamesRolesAndValues)
{
	Locked([&] { win->well[6]->SetColor({0x12, 0xab, 0xff, 255}); });
	std::map<std::string, a11y::Node> nodes = Named();
	struct Expected
	{
		const char* name;
		accessible_role role;
		const char* description;
	};
	const Expected expected[] = {
		{"Quelva", B_ACCESSIBLE_FRAME, ""},
		{"Red", B_ACCESSIBLE_SLIDER, ""},
		{"Blue", B_ACCESSIBLE_SLIDER, ""},
		{"Green value", B_ACCESSIBLE_ENTRY, ""},
		{"Current color", B_ACCESSIBLE_IMAGE, "#000000"},
		{"Well 1", B_ACCESSIBLE_PUSH_BUTTON, "#000000"},
		{"Well 7", B_ACCESSIBLE_PUSH_BUTTON, "#12abff"},
		{"Well 13", B_ACCESSIBLE_PUSH_BUTTON, "#000000"},
	};
	for (const Expected& e : expected) {
		ASSERT_EQ(nodes.count(e.name), 1u) << e.name;
		const a11y::Node& node = nodes[e.name];
		EXPECT_EQ(node.info.role, e.role) << e.name;
		EXPECT_STREQ(node.info.description.String(), e.description) << e.name;
		EXPECT_TRUE(node.showing) << e.name;
	}
	const accessible_info& green = nodes["Green"].info;
	EXPECT_TRUE(green.hasValue);
	EXPECT_EQ(green.minimum, 0);
	EXPECT_EQ(green.maximum, 255);
	EXPECT_EQ(green.increment, 1);
	EXPECT_TRUE(nodes["Red value"].info.hasText);
	EXPECT_STREQ(nodes["Red value"].info.text.String(), "0");
	EXPECT_NE(nodes["Red value"].info.flags & B_ACCESSIBLE_EDITABLE, 0u);
	EXPECT_STREQ(nodes["Well 2"].info.action.String(), "click");
	// Each well has its own id, and the frame is the parent of all.
	EXPECT_NE(nodes["Well 1"].id, nodes["Well 2"].id);
	EXPECT_EQ(nodes["Quelva"].parent, 0u);
}

// A reader's value goes the slider's own way: the field and the preview follow.
TEST_F(PickerAccessible, SettingASliderActsAsTheUserWould)
{
	const uint32 red = Named()["Red"].id;
	struct Case
	{
		float value;
		const char* field;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const Case cases[] = {{200, "200"}, {254.6f, "255"}, {-40, "0"}, {1e9f, "255"}, {nan, "255"}};
	for (const Case& c : cases) {
		Ask(red, a11y::kOpSetValue, c.value);
		EXPECT_EQ(Field(0), c.field) << c.value;
	}
	std::map<std::string, a11y::Node> nodes = Named();
	EXPECT_EQ(nodes["Red"].info.value, 255);
	EXPECT_STREQ(nodes["Current color"].info.description.String(), "#ff0000");
}

TEST_F(PickerAccessible, AWellsActionMakesItsColorCurrent)
{
	Locked([&] { win->well[2]->SetColor({0x33, 0x66, 0x99, 255}); });
	Ask(Named()["Well 3"].id, a11y::kOpAction);
	rgb_color color = {};
	Locked([&] { color = win->color; });
	EXPECT_EQ(color, (rgb_color{0x33, 0x66, 0x99, 255}));
	EXPECT_EQ(Field(2), "153");
	std::map<std::string, a11y::Node> nodes = Named();
	EXPECT_TRUE(nodes["Well 3"].focused);
	EXPECT_STREQ(nodes["Current color"].info.description.String(), "#336699");
}

// A reader's edit goes the way the user's typing does: the field's filter and
// limit refuse what typing refuses, and what it takes is committed as Enter
// commits it, so the color follows.
TEST_F(PickerAccessible, EditingAFieldActsAsTypingWould)
{
	const uint32 red = Named()["Red value"].id;
	struct Case
	{
		accessible_text_op op;
		int32 start;
		int32 end;
		const char* text;
		const char* field; // the field after the edit
		uint8 value;	   // red after it
	};
	const Case cases[] = {
		{B_ACCESSIBLE_SET_TEXT, 0, 0, "200", "200", 200},
		{B_ACCESSIBLE_SET_TEXT, 0, 0, "2a0", "200", 200},  // a letter in a decimal field
		{B_ACCESSIBLE_SET_TEXT, 0, 0, "1000", "200", 200}, // more than the field holds
		{B_ACCESSIBLE_SET_TEXT, 0, 0, "1\n2", "200", 200},
		{B_ACCESSIBLE_INSERT_TEXT, 3, 3, "1", "200", 200},
		{B_ACCESSIBLE_DELETE_TEXT, 1, -1, "", "2", 2},
		{B_ACCESSIBLE_INSERT_TEXT, 1, 1, "5", "25", 25},
		{B_ACCESSIBLE_INSERT_TEXT, 0, 0, "1", "125", 125},
		{B_ACCESSIBLE_DELETE_TEXT, 2, 2, "", "125", 125}, // nothing to delete
		{B_ACCESSIBLE_SET_TEXT, 0, 0, "", "0", 0},
	};
	for (const Case& c : cases) {
		Edit(red, c.op, c.start, c.end, c.text);
		EXPECT_EQ(Field(0), c.field) << c.text;
		EXPECT_EQ(Color().red, c.value) << c.text;
	}

	// A hex field takes hex digits only.
	BMessage hex(MSG_MODE);
	hex.AddInt32("index", MODE_HEX);
	Post(hex);
	const uint32 green = Named()["Green value"].id;
	Edit(green, B_ACCESSIBLE_SET_TEXT, 0, 0, "zz");
	EXPECT_EQ(Field(1), "00");
	Edit(green, B_ACCESSIBLE_SET_TEXT, 0, 0, "c8");
	EXPECT_EQ(Field(1), "C8");
	EXPECT_EQ(Color().green, 0xc8);

	// The selection and caret as the reader set them, in characters.
	Edit(green, B_ACCESSIBLE_SELECT_TEXT, 0, 1);
	const accessible_info info = Named()["Green value"].info;
	EXPECT_EQ(info.selectionStart, 0);
	EXPECT_EQ(info.selectionEnd, 1);
	EXPECT_EQ(info.caret, 1);
	Edit(green, B_ACCESSIBLE_SELECT_TEXT, 2, 2);
	EXPECT_EQ(Named()["Green value"].info.caret, 2);
	EXPECT_EQ(Named()["Green value"].info.selectionStart, 2);
}

// Ids a reader makes up or keeps from elsewhere reach nothing.
TEST_F(PickerAccessible, RequestsForOtherObjectsAreIgnored)
{
	BAlert* other = new BAlert("Other", "Another window", "Ok");
	other->Go(NULL);
	Sync();
	uint32 alertView = 0;
	ASSERT_TRUE(other->Lock());
	alertView = a11y::IdOf(other->ChildAt(0), -1);
	other->Unlock();

	const uint32 window = Tree()->window;
	const uint32 bogus[] = {0, 0x7fffffff, window, alertView};
	for (uint32 id : bogus) {
		Ask(id, a11y::kOpAction);
		Ask(id, a11y::kOpSetValue, 99);
		Ask(id, a11y::kOpFocus);
	}
	Ask(Named()["Red"].id, 77, 99);
	EXPECT_EQ(Field(0), "0");
	ASSERT_TRUE(other->Lock());
	EXPECT_FALSE(other->IsHidden()) << "the alert was not pressed from the picker";
	other->Quit();
}
