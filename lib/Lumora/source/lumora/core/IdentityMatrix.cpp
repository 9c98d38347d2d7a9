#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace core
{

constinit const CMatrix4<float> IdentityMatrix;

} // namespace core
} // namespace lumora
