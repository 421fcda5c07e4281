/*
 * Publishes the observer with release order, pairing with CurrentIdleObserver()'s acquire load.
 */
#include "kernel/IdleObserver.h"

void kit::InstallIdleObserver(IdleObserver* observer)
{
	sIdleObserver.store(observer, std::memory_order_release);
}
