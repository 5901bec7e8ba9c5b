#include "engine/log/Log.h"

int main() {
    eng::Log::Info("Merge Jar");
    return 0;
}
