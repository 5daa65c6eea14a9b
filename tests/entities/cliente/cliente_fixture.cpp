// The fixture's test screens are moc'd with this unit.
#include "cliente_fixture.h"
