// A bordered child region that grows to the height of what it holds: the
// height measured at the end of one frame sizes the region on the next.
#pragma once

// Opens the region under this ID at the cursor, full width unless given.
void launcher_box_begin(const char *id, float width = 0);
// Measures the content and closes the region.
void launcher_box_end();
