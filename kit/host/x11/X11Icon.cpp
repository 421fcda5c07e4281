// _NET_WM_ICON from the program's icons.

#include "host/x11/X11Icon.h"

#include "gfx/IconScale.h"
#include "storage/AppResources.h"

namespace host::x11 {

const std::vector<long>& IconProperty()
{
	// Built on the first call and kept for the program's life, so the returned reference stays
	// valid.
	static const std::vector<long> property = [] {
		std::vector<long> data;
		std::vector<uint32> mini, large;
		if (!kit::OwnIcon(16, &mini))
			mini.clear();
		if (!kit::OwnIcon(32, &large))
			large.clear();
		for (int32 size : {16, 32, 48, 64}) {
			const std::vector<uint32> pixels = gfx::ScaleIcon(mini, large, size);
			if (pixels.empty())
				continue;
			data.push_back(size);
			data.push_back(size);
			// Each 32-bit pixel widens to a long; the 16 pixel picture thus adds 2 + 256 = 258
			// entries.
			data.insert(data.end(), pixels.begin(), pixels.end());
		}
		return data;
	}();
	return property;
}

} // namespace host::x11
