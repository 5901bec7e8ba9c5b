#pragma once

namespace KYV {

// Raises "Energy.REQUEST_MINUS_ENERGY" on the bus with an amount of 0 and a reset of the
// refill time, so the energy module restarts its refill clock and reports its count.
void RequestEnergyClockRestart();

}  // namespace KYV
