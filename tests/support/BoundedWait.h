#ifndef QUELVA_TESTS_BOUNDED_WAIT_H
#define QUELVA_TESTS_BOUNDED_WAIT_H

// Waits in the fixtures that give up after a bound instead of hanging the run.
// A wait that runs out leaves threads of the program in an unknown state, so
// the test fails with a message and the binary stops there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

inline constexpr std::chrono::seconds kWaitBound{30};

[[noreturn]] inline void GiveUpWaiting(const char* what)
{
	ADD_FAILURE() << what << " did not happen within " << kWaitBound.count() << " s";
	std::fflush(stdout);
	std::fflush(stderr);
	std::_Exit(1);
}

template <typename T> T WaitBounded(std::future<T>& future, const char* what)
{
	if (future.wait_for(kWaitBound) != std::future_status::ready)
		GiveUpWaiting(what);
	return future.get();
}

#endif
