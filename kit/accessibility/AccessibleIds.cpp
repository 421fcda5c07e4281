#include "accessibility/AccessibleIds.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace kit::accessibility {

namespace {

struct Ids
{
	std::mutex lock;
	std::map<std::pair<const void*, int32>, uint32> byObject;
	std::vector<std::pair<const void*, int32>> byId{{nullptr, 0}};
};

Ids& TheIds()
{
	static Ids ids;
	return ids;
}

} // namespace

// A view made where a deleted one was gets the old one's id: a reader holding
// it then reaches the newer view, which is all it can reach there anyway.
uint32 IdOf(const void* object, int32 part)
{
	Ids& ids = TheIds();
	std::lock_guard lock(ids.lock);
	auto [at, added] = ids.byObject.try_emplace({object, part}, uint32(ids.byId.size()));
	if (added)
		ids.byId.push_back({object, part});
	return at->second;
}

bool ObjectOf(uint32 id, const void** object, int32* part)
{
	Ids& ids = TheIds();
	std::lock_guard lock(ids.lock);
	if (id == 0 || id >= ids.byId.size())
		return false;
	*object = ids.byId[id].first;
	*part = ids.byId[id].second;
	return true;
}

} // namespace kit::accessibility
