#include "esys_fixture.h"
