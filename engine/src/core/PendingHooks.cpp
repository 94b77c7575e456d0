// Stand-ins for engine functions that other modules define.
// Each module deletes its entries here when it brings the real definitions.
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

}  // namespace engine
