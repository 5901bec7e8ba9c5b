#pragma once

namespace KYV {

// How far the start of one outside SDK has come.
enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

// The policy of the server-time service: `AllOffline` sends no request and reports every
// request as a success; `AllOnline` reports a failed request as a failure; `Mix` reports a
// failed request as a success all the same.
enum class TimeCheckType { AllOffline = 0, AllOnline = 1, Mix = 2 };

}  // namespace KYV
