#include "BaseCheques.h"
