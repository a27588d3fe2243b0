#pragma once

// A headless command reads a file into buffers, lets them go and then makes
// its picture or text.  By default each large block is mapped from the
// system on its own and given back when freed, so the next one arrives as
// fresh pages that are faulted in and zeroed one by one, which is a large
// part of a short command's time.  This keeps large blocks on the heap and
// freed memory in the process, so that later blocks reuse pages already in
// hand, and asks for the heap's first stretch in large pages, so that the
// fresh memory a command does need arrives in few faults.  Called once,
// before anything is allocated in earnest.
void ReuseFreedMemory();
