// The dvl value library: values, text operations, containers, console, file
// streams and errors.
#ifndef DVL_DVL_H
#define DVL_DVL_H

#include "dvl/containers/arg_list.h"
#include "dvl/containers/data.h"
#include "dvl/core/blob.h"
#include "dvl/core/constants.h"
#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"
#include "dvl/io/clock_value.h"
#include "dvl/io/console.h"
#include "dvl/io/stream.h"

#endif
