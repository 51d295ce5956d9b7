// A tarn room that takes the host's path bound and its signals.
#include <linux/limits.h>

#include <csignal>
#include <cstdio>
