#pragma once
// The production-label unit: a critical section padded with 96 bytes that nothing uses, and its one
// instance, created when the library loads and never freed. No code acquires it.

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>

namespace tavro::services {

// The platform's critical section: re-entrant for its owner thread.
class TCriticalSection {
public:
    virtual ~TCriticalSection() = default;
    virtual void Acquire() { m_mutex.lock(); }
    virtual void Release() { m_mutex.unlock(); }
    // Acquires within the time; false when another thread kept it.
    virtual bool WaitFor(std::chrono::milliseconds timeout) { return m_mutex.try_lock_for(timeout); }

private:
    std::recursive_timed_mutex m_mutex;
};

class TFixCriticalSection : public TCriticalSection {
private:
    [[maybe_unused]] std::array<std::byte, 96> FDummy{};
};

// The instance (null before the unit's initialization).
extern TFixCriticalSection* SecaoCritica;

// The unit initialization of U_GeraEtiquetaProducao: creates SecaoCritica once (a counter).
void InitializeU_GeraEtiquetaProducao();

}  // namespace tavro::services
