/*
 * Keeps blended colors in small per-thread tables, so a repeated pair costs a short search instead
 * of 256 mixes.
 */
#include "gfx/MixTable.h"

namespace gfx {

namespace {

constexpr int32 kTablesPerThread = 4;

uint32 MixChannel(uint32 over, uint32 under, uint32 coverage, int32 shift)
{
	const uint32 o = (over >> shift) & 0xff;
	const uint32 u = (under >> shift) & 0xff;
	// Adding 127 rounds to nearest: 1 over 0 gives 0 at coverage 127 (254 / 255) but 1 at 128.
	return ((o * coverage + u * (255 - coverage) + 127) / 255) << shift;
}

} // namespace

uint32 MixTable::Mix(uint32 over, uint32 under, uint32 coverage)
{
	return 0xff000000u | MixChannel(over, under, coverage, 16) |
		   MixChannel(over, under, coverage, 8) | MixChannel(over, under, coverage, 0);
}

MixTable& MixTable::Of(uint32 over, uint32 under)
{
	thread_local MixTable tables[kTablesPerThread];
	thread_local int32 next = 0;
	for (MixTable& table : tables) {
		if (table.fOver == over && table.fUnder == under)
			return table;
	}
	// Refills a slot in place, so a reference from an earlier call can change its colors here.
	MixTable& table = tables[next];
	next = (next + 1) % kTablesPerThread;
	table.fOver = over;
	table.fUnder = under;
	for (uint32 coverage = 0; coverage < 256; coverage++)
		table.fMixed[coverage] = Mix(over, under, coverage);
	return table;
}

} // namespace gfx
