#include "runtime/common_rtl.h"

int vexal_frame_counter = 0;
