#pragma once

#include "signature.h"

namespace updates {

// The maker's public key this build trusts.
const PublicKey& MakerKey();

}  // namespace updates
