// A window's views as the plain tree readers are served from. Ids stay with a
// view (or a part of one) for as long as the process runs, so a reader's
// references stay good while the tree changes around them.

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleIds.h"

#include "host/Host.h"
#include "interface/MenuWindow.h"
#include "interface/WindowState.h"

#include <Alert.h>
#include <View.h>
#include <Window.h>

namespace kit::accessibility {

namespace {

void AddView(WindowTree* tree, BView* view, uint32 parent, BView* focus, bool showing)
{
	if (view->IsHidden())
		return;
	Node node;
	node.id = IdOf(view, -1);
	node.parent = parent;
	view->GetAccessibleInfo(&node.info);
	const BRect windowFrame = view->Window()->Frame();
	node.inWindow =
		view->ConvertToScreen(view->Bounds()).OffsetByCopy(-windowFrame.left, -windowFrame.top);
	node.screen = node.inWindow.OffsetByCopy(tree->nodes[0].screen.left, tree->nodes[0].screen.top);
	node.focused = view == focus && tree->active;
	node.showing = showing;
	const size_t at = tree->nodes.size();
	tree->nodes[size_t(FindIndex(*tree, parent))].children.push_back(node.id);
	const std::vector<accessible_part> parts = node.info.parts;
	tree->nodes.push_back(std::move(node));
	for (int32 i = 0; i < int32(parts.size()); i++) {
		Node part;
		part.id = IdOf(view, i);
		part.parent = tree->nodes[at].id;
		part.info.role = parts[size_t(i)].role;
		part.info.name = parts[size_t(i)].name;
		part.info.flags = parts[size_t(i)].flags;
		part.info.action = part.info.role == B_ACCESSIBLE_SEPARATOR ? "" : "click";
		part.screen = tree->nodes[at].screen;
		part.inWindow = tree->nodes[at].inWindow;
		part.showing = showing;
		// A menu's highlighted item has the keyboard as far as a reader knows,
		// though an open menu holds the keyboard by a grab, not as the active window.
		part.focused = (part.info.flags & B_ACCESSIBLE_CURRENT) != 0;
		tree->nodes[at].children.push_back(part.id);
		tree->nodes.push_back(std::move(part));
	}
	const uint32 id = tree->nodes[at].id;
	for (int32 i = 0; i < view->CountChildren(); i++)
		AddView(tree, view->ChildAt(i), id, focus, showing);
}

void DescribeWindow(BWindow* window, Node* node)
{
	node->screen = window->Frame();
	node->inWindow = window->Bounds();
	node->showing = !window->IsHidden();
	if (const BAlert* alert = dynamic_cast<const BAlert*>(window)) {
		node->info.role = B_ACCESSIBLE_ALERT;
		node->info.name = alert->Text();
		node->info.description = alert->Title();
	} else if (dynamic_cast<const kit::MenuWindow*>(window) != NULL) {
		node->info.role = B_ACCESSIBLE_WINDOW;
	} else {
		node->info.role = B_ACCESSIBLE_FRAME;
		node->info.name = window->Title();
	}
}

} // namespace

int32 FindIndex(const WindowTree& tree, uint32 id)
{
	for (size_t i = 0; i < tree.nodes.size(); i++) {
		if (tree.nodes[i].id == id)
			return int32(i);
	}
	return -1;
}

std::shared_ptr<WindowTree> Describe(BWindow* window)
{
	auto tree = std::make_shared<WindowTree>();
	tree->active = window->IsActive();
	Node top;
	top.id = IdOf(window, -1);
	DescribeWindow(window, &top);
	tree->window = top.id;
	tree->nodes.push_back(std::move(top));
	// Readers then get positions within the window, as GTK gives them there.
	if (!host::Display::Get().KnowsScreenPositions())
		tree->nodes[0].screen = tree->nodes[0].inWindow;
	else
		tree->scale = BWindow::Private::Of(window).scale;
	BView* focus = window->CurrentFocus();
	for (int32 i = 0; i < window->CountChildren(); i++)
		AddView(tree.get(), window->ChildAt(i), tree->window, focus, tree->nodes[0].showing);
	return tree;
}

} // namespace kit::accessibility
