// A core file that reaches into the application layer: the layer check must refuse it.
#include "app/LoomworkView.h"
