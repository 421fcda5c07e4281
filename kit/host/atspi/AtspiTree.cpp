// Paths and references of the bridge's objects, and finding them again in
// the windows' latest trees.

#include "host/atspi/AtspiBridge.h"

#include <algorithm>

namespace kit::atspi {

namespace {

// Names the bridge's objects on the bus and turns ids back into nodes. Every path is one prefix
// plus a decimal id, or "root" for the application, and the reference writers pair it with
// fUnique. Find relies on the positions Reindex stored in fIndex, so Reindex has to run whenever
// fTrees or fClosed changes.
constexpr const char* kPathPrefix = "/org/a11y/atspi/accessible/";

} // namespace

std::string AtspiBridge::PathOf(uint32 id) const
{
	return kPathPrefix + std::to_string(id);
}

std::string AtspiBridge::RootPath() const
{
	return std::string(kPathPrefix) + "root";
}

void AtspiBridge::WriteRef(Writer& w, uint32 id) const
{
	w.Ref(fUnique, PathOf(id));
}

void AtspiBridge::WriteRootRef(Writer& w) const
{
	w.Ref(fUnique, RootPath());
}

void AtspiBridge::WriteParentRef(Writer& w, const Node& node) const
{
	// Parent 0 marks a window's top node, whose parent on the bus is the application root.
	if (node.parent == 0)
		WriteRootRef(w);
	else
		WriteRef(w, node.parent);
}

const Node* AtspiBridge::Find(uint32 id, const WindowTree** tree) const
{
	auto at = fIndex.find(id);
	if (at == fIndex.end())
		return nullptr;
	auto window = fTrees.find(at->second.first);
	const WindowTree* found = window != fTrees.end() ? window->second.get() : nullptr;
	// A window gone from fTrees can still be answered from the closed tree kept in fClosed.
	if (found == nullptr && fClosed != nullptr && fClosed->window == at->second.first)
		found = fClosed.get();
	if (found == nullptr || at->second.second >= found->nodes.size())
		return nullptr;
	*tree = found;
	return &found->nodes[at->second.second];
}

// Returns -1 when the parent or the node isn't found; a top node is counted among the windows
// instead.
int32 AtspiBridge::IndexInParent(const Node& node, const WindowTree& tree) const
{
	if (node.parent == 0) {
		const std::vector<uint32> windows = TopWindows();
		auto at = std::find(windows.begin(), windows.end(), node.id);
		return at != windows.end() ? int32(at - windows.begin()) : -1;
	}
	const int32 parent = accessibility::FindIndex(tree, node.parent);
	if (parent < 0)
		return -1;
	const std::vector<uint32>& siblings = tree.nodes[size_t(parent)].children;
	auto at = std::find(siblings.begin(), siblings.end(), node.id);
	return at != siblings.end() ? int32(at - siblings.begin()) : -1;
}

// The application's children, oldest window first.
std::vector<uint32> AtspiBridge::TopWindows() const
{
	std::vector<uint32> windows;
	for (const auto& [id, tree] : fTrees)
		windows.push_back(id);
	return windows;
}

void AtspiBridge::Reindex()
{
	fIndex.clear();
	// The closed tree goes in first so that a live window with the same id overwrites its entry.
	if (fClosed != nullptr) {
		for (size_t i = 0; i < fClosed->nodes.size(); i++)
			fIndex[fClosed->nodes[i].id] = {fClosed->window, i};
	}
	for (const auto& [window, tree] : fTrees) {
		for (size_t i = 0; i < tree->nodes.size(); i++)
			fIndex[tree->nodes[i].id] = {window, i};
	}
}

} // namespace kit::atspi
