// The methods of the objects' interfaces: Accessible, Component, Action and
// Value (Text and EditableText in AtspiTextMethods.cpp). The application's
// own object (no tree) answers Accessible.

#include "host/atspi/AtspiBridge.h"
#include "host/atspi/AtspiStates.h"

#include <cmath>
#include <cstring>

namespace kit::atspi {

namespace {

constexpr uint32 kCoordScreen = 0;
constexpr uint32 kLayerWidget = 3;
constexpr uint32 kLayerWindow = 7;

// A node's box as readers take it: in device pixels where the window is
// shown at a scale, since readers compare it with the display's coordinates.
struct Box
{
	int32 x = 0;
	int32 y = 0;
	int32 width = 0;
	int32 height = 0;

	// The right and bottom edges are outside, so boxes side by side never share a point: x 0 and
	// width 10 hold 0 to 9.
	bool Contains(int32 px, int32 py) const
	{
		return px >= x && py >= y && px < x + width && py < y + height;
	}
};

// Any type but kCoordScreen is taken as relative to the window. A BRect's width is right minus
// left, hence the 1 added to count pixels, and rounding comes before scaling: left 10 and right 29
// at scale 2 give x 20 and width 40.
Box ExtentsIn(const Node& node, const WindowTree& tree, uint32 coordType)
{
	const BRect& r = coordType == kCoordScreen ? node.screen : node.inWindow;
	const int32 scale = tree.scale;
	return {int32(std::lround(r.left)) * scale, int32(std::lround(r.top)) * scale,
			int32(std::lround(r.Width() + 1)) * scale, int32(std::lround(r.Height() + 1)) * scale};
}

} // namespace

// Answers one call on a node, or on the application when there is no tree. The reply is filled as
// the member is recognised, and `known` and `ok` decide at the end whether it is sent or an error
// goes instead. Returns true on every path, the failed ones included.
bool AtspiBridge::AnswerNode(DBusMessage* call, const Node& node, const WindowTree* tree,
							 const std::string& interface, const std::string& member)
{
	const bool isRoot = tree == nullptr;
	const accessible_info& info = node.info;
	// AnswerText makes no reply when it returns false, so the members below can still answer for a
	// text.
	if (!isRoot && info.hasText && AnswerText(call, node, *tree, interface, member))
		return true;
	DBusMessage* reply = fD->message_new_method_return(call);
	if (reply == nullptr)
		return true;
	bool ok = true;
	bool known = true;
	{
		// The block ends the writer before the reply is sent: its destructor closes what is still
		// open, which must not happen on a message already handed over.
		Writer w(fD, reply);
		Reader args(fD, call);
		if (member == "GetRole") {
			w.UInt32(info.role);
		} else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
			w.String(RoleName(info.role));
		} else if (member == "GetChildCount") {
			w.Int32(isRoot ? int32(fTrees.size()) : int32(node.children.size()));
		} else if (member == "GetChildren") {
			w.Open(DBUS_TYPE_ARRAY, "(so)");
			for (uint32 child : isRoot ? TopWindows() : node.children)
				WriteRef(w, child);
			w.Close();
		} else if (member == "GetChildAtIndex") {
			// An index outside the children is answered with the null reference; only a missing or
			// mistyped argument is an error.
			int32 index = -1;
			const std::vector<uint32> children = isRoot ? TopWindows() : node.children;
			ok = args.Int32(&index);
			if (ok && index >= 0 && size_t(index) < children.size())
				WriteRef(w, children[size_t(index)]);
			else
				w.Ref("", "/org/a11y/atspi/null");
		} else if (member == "GetIndexInParent") {
			w.Int32(isRoot ? -1 : IndexInParent(node, *tree));
		} else if (member == "GetState") {
			const std::array<uint32, 2> words = StatesOf(node, !isRoot && tree->active);
			w.Open(DBUS_TYPE_ARRAY, "u").UInt32(words[0]).UInt32(words[1]).Close();
		} else if (member == "GetAttributes") {
			w.Open(DBUS_TYPE_ARRAY, "{ss}");
			w.Open(DBUS_TYPE_DICT_ENTRY).String("toolkit").String("kit").Close();
			w.Close();
		} else if (member == "GetRelationSet") {
			w.Open(DBUS_TYPE_ARRAY, "(ua(so))").Close();
		} else if (member == "GetApplication") {
			WriteRootRef(w);
		} else if (member == "GetInterfaces") {
			WriteInterfaces(w, info, isRoot);
		} else if (member == "GetLocale") {
			w.String("en_US.UTF-8");
		} else if (isRoot) {
			// The branches below use the tree, which the application does not have, so it must
			// stop here.
			known = false;
		} else if (member == "GetExtents") {
			uint32 type = 0;
			ok = args.UInt32(&type);
			const Box b = ExtentsIn(node, *tree, type);
			w.Open(DBUS_TYPE_STRUCT).Int32(b.x).Int32(b.y).Int32(b.width).Int32(b.height).Close();
		} else if (member == "GetPosition") {
			uint32 type = 0;
			ok = args.UInt32(&type);
			const Box b = ExtentsIn(node, *tree, type);
			w.Int32(b.x).Int32(b.y);
		} else if (member == "GetSize") {
			// The call brings no coordinate type, so the screen box is measured.
			const Box b = ExtentsIn(node, *tree, kCoordScreen);
			w.Int32(b.width).Int32(b.height);
		} else if (member == "Contains") {
			int32 x = 0;
			int32 y = 0;
			uint32 type = 0;
			ok = args.Int32(&x) && args.Int32(&y) && args.UInt32(&type);
			// After a failed read this still writes an answer, from the zeros above, but the reply
			// is dropped at the end.
			w.Bool(ExtentsIn(node, *tree, type).Contains(x, y));
		} else if (member == "GetAccessibleAtPoint") {
			int32 x = 0;
			int32 y = 0;
			uint32 type = 0;
			ok = args.Int32(&x) && args.Int32(&y) && args.UInt32(&type);
			uint32 found = 0;
			// Only direct children are tried, and the search goes on after a hit, so where
			// children overlap the last one wins. A child that Find() does not know is passed
			// over.
			for (uint32 child : node.children) {
				const WindowTree* owner = nullptr;
				const Node* c = Find(child, &owner);
				if (c != nullptr && ExtentsIn(*c, *owner, type).Contains(x, y))
					found = child;
			}
			if (found != 0)
				WriteRef(w, found);
			else
				w.Ref("", "/org/a11y/atspi/null");
		} else if (member == "GetLayer") {
			w.UInt32(node.parent == 0 ? kLayerWindow : kLayerWidget);
		} else if (member == "GetMDIZOrder") {
			w.Int16(0);
		} else if (member == "GetAlpha") {
			w.Double(1.0);
		} else if (member == "GrabFocus") {
			// The answer says whether the node can take the focus, not that it has it by now.
			const bool can = (info.flags & B_ACCESSIBLE_FOCUSABLE) != 0;
			if (can)
				Ask(*tree, node, accessibility::kOpFocus);
			w.Bool(can);
		} else if (interface == "org.a11y.atspi.Action" || member == "DoAction" ||
				   member == "GetActions") {
			// DoAction and GetActions are known by name alone; names as common as GetName count
			// only when the call names the Action interface. A node has one action at most, so
			// index 0 is the only one that can be run.
			int32 index = 0;
			const bool has = info.action.Length() > 0;
			if (member == "GetActions") {
				w.Open(DBUS_TYPE_ARRAY, "(sss)");
				if (has)
					w.Open(DBUS_TYPE_STRUCT)
						.String(info.action.String())
						.String("")
						.String("")
						.Close();
				w.Close();
			} else if (member == "DoAction") {
				ok = args.Int32(&index);
				if (ok && has && index == 0)
					Ask(*tree, node, accessibility::kOpAction);
				w.Bool(ok && has && index == 0);
			} else if (member == "GetName" || member == "GetLocalizedName") {
				ok = args.Int32(&index);
				w.String(has && index == 0 ? info.action.String() : "");
			} else if (member == "GetDescription" || member == "GetKeyBinding") {
				ok = args.Int32(&index);
				w.String("");
			} else {
				known = false;
			}
		} else if (member == "SetCurrentValue") {
			double value = 0;
			DBusMessageIter iter;
			// The value comes as a bare double, which Reader has no method for: NumberInVariant()
			// wants it wrapped. So a second iterator reads the call from its start.
			ok = fD->message_iter_init(call, &iter) &&
				 fD->message_iter_get_arg_type(&iter) == DBUS_TYPE_DOUBLE;
			if (ok)
				fD->message_iter_get_basic(&iter, &value);
			// A node without a value, a NaN or an infinity ends as InvalidArgs, and the window is
			// not asked.
			ok = ok && info.hasValue && std::isfinite(value);
			if (ok)
				Ask(*tree, node, accessibility::kOpSetValue, float(value));
		} else {
			known = false;
		}
	}
	// An unknown member is told apart from a known one with bad arguments. The reply begun above
	// is released, as Fail() answers the call itself.
	if (!known || !ok) {
		fD->message_unref(reply);
		Fail(call, known ? "org.freedesktop.DBus.Error.InvalidArgs"
						 : "org.freedesktop.DBus.Error.UnknownMethod");
		return true;
	}
	Reply(call, reply);
	return true;
}

} // namespace kit::atspi
