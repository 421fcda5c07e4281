// _NET_WM_ICON from the program's icons.
// Implements: both icon sizes in one property value.
// Lacks: nothing.

#include "host/x11/X11Icon.h"

#include "storage/AppResources.h"

namespace host::x11 {

const std::vector<long>& IconProperty()
{
	static const std::vector<long> property = [] {
		std::vector<long> data;
		for (int32 size : {16, 32}) {
			std::vector<uint32> pixels;
			if (!kit::OwnIcon(size, &pixels) || pixels.size() != size_t(size) * size_t(size))
				continue;
			data.push_back(size);
			data.push_back(size);
			data.insert(data.end(), pixels.begin(), pixels.end());
		}
		return data;
	}();
	return property;
}

} // namespace host::x11
