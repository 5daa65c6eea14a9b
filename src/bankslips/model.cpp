/*
 * Converts between fixed-point amounts, day numbers and Qt types, copies the model's values, and
 * manages the memory and ownership of titles. A title created with new takes a slot from a
 * process-wide block allocator behind one mutex, and deleting it gives the slot back. The list
 * stores raw pointers but owns the titles: one enters without a QObject parent and leaves by being
 * deleted. Inserting and replacing check index and title before anything changes, so a refused
 * call leaves the list as it was.
 */
#include "bankslips/model.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

const QDate kDayZero(1899, 12, 30);

[[noreturn]] void FalhaIndice(int index)
{
    throw EBoleto(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}

// A title handed over to the list must be a new one: the list owns each object once.
void ValidarNovoItem(const TgbTituloList& list, const TgbTitulo* titulo)
{
    if (!titulo)
        throw EBoleto(QStringLiteral("Título não informado"));
    if (list.IndexOf(titulo) >= 0)
        throw EBoleto(QStringLiteral("O título já pertence à lista"));
}

}  // namespace

// Halves round away from zero: 12.34567 becomes 123456.7 and is stored as 123457. The scaled value
// must fit in 64 bits.
TCurrency CurrencyFromDouble(double value)
{
    return static_cast<TCurrency>(std::llround(value * static_cast<double>(kCurrencyScale)));
}

double CurrencyToDouble(TCurrency value)
{
    return static_cast<double>(value) / static_cast<double>(kCurrencyScale);
}

// 2000-01-01 gives 36526. An invalid date gives 0, and so does day zero itself, which therefore
// reads back as not set.
TDateTime DayNumberFromDate(const QDate& date)
{
    return date.isValid() ? static_cast<TDateTime>(kDayZero.daysTo(date)) : 0.0;
}

TDateTime DayNumberFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const TDateTime day = DayNumberFromDate(dateTime.date());
    // 1899-12-29 06:00 has whole part -1 and fraction 0.25, stored as -1.25; truncation then
    // recovers both parts.
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the day zero the fraction counts away from zero, as the whole part does.
    return day < 0 ? day - fraction : day + fraction;
}

QDate DateFromDayNumber(TDateTime day)
{
    // Only an exact 0 means not set: 0.5 truncates to day zero and is a valid date, at noon.
    if (day == 0 || !std::isfinite(day))
        return {};
    return kDayZero.addDays(static_cast<qint64>(std::trunc(day)));
}

QDateTime DateTimeFromDayNumber(TDateTime day)
{
    const QDate date = DateFromDayNumber(day);
    if (!date.isValid())
        return {};
    const double fraction = std::fabs(day - std::trunc(day));
    // A fraction just below 1 can round to 86400000, which is no valid time of day; the clamp
    // holds it at 23:59:59.999.
    const int msecs = std::clamp(static_cast<int>(std::llround(fraction * 86400000.0)), 0, 86399999);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

EBoleto::EBoleto(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

void TgbEndereco::SetEstado(const QString& value)
{
    m_estado = value.left(2);
}

void TgbEndereco::SetCEP(const QString& value)
{
    QString digits;
    for (QChar c : value)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    m_cep = digits.left(8);
}

void TgbPessoa::Assign(const TgbPessoa& other)
{
    // On a TgbCedente this copies the party part alone. Address and account stay shared until one
    // side writes to them.
    if (this != &other)
        TgbPessoa::operator=(other);
}

void TgbCedente::Assign(const TgbCedente& other)
{
    if (this != &other)
        *this = other;
}

// ---- Title blocks --------------------------------------------------------------------------
// Titles come from blocks of 2 MiB, aligned on their size, so that a title finds its block from
// its address. A block holds a few thousand titles, its free slots chained; a block whose titles
// are all gone goes back to the system, save one kept for the next title. On Linux a block is
// asked for in huge pages: a return of a million titles faults in pages of 2 MiB, not of 4 KiB.

namespace {

constexpr std::size_t kTamanhoBloco = std::size_t(2) << 20;
// Size rounded up to the strictest alignment, so that consecutive slots stay aligned: with an
// alignment of 16, 200 bytes would take 208.
constexpr std::size_t kTamanhoVaga =
    (sizeof(TgbTitulo) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

struct BlocoTitulos {
    BlocoTitulos* anterior = nullptr;  // chain of the blocks with a free slot
    BlocoTitulos* proximo = nullptr;
    void* livres = nullptr;  // slots freed, chained through their first word
    char* novo = nullptr;    // the first slot never used
    char* fim = nullptr;
    std::size_t usadas = 0;
    bool encadeado = false;
};

// Slots start after the header, which sits at the block's own address, where Liberar looks for it.
constexpr std::size_t kInicioVagas =
    (sizeof(BlocoTitulos) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
static_assert(kInicioVagas + kTamanhoVaga <= kTamanhoBloco);

// A block is in the chain exactly while it has a free slot, so Alocar takes the head without
// searching.
class BlocosTitulos {
public:
    void* Alocar()
    {
        std::lock_guard<std::mutex> guarda(m_mutex);
        BlocoTitulos* b = m_comVaga;
        if (!b)
            b = Novo();
        void* vaga;
        if (b->livres) {
            vaga = b->livres;
            b->livres = *static_cast<void**>(vaga);
        } else {
            vaga = b->novo;
            b->novo += kTamanhoVaga;
        }
        // Novo counts its block as empty, so the first slot taken from any empty block, new or
        // kept, undoes that count.
        if (b->usadas++ == 0)
            --m_vazios;
        // With no freed slot and no room for another whole one, the block is full and leaves the
        // chain.
        if (!b->livres && b->novo + kTamanhoVaga > b->fim)
            Desencadear(b);
        return vaga;
    }

    void Liberar(void* vaga) noexcept
    {
        // Clearing the low 21 bits gives the block: 0x412340 becomes 0x400000. This holds only for
        // addresses handed out by Alocar.
        auto* b = reinterpret_cast<BlocoTitulos*>(reinterpret_cast<std::uintptr_t>(vaga) & ~(kTamanhoBloco - 1));
        std::lock_guard<std::mutex> guarda(m_mutex);
        *static_cast<void**>(vaga) = b->livres;
        b->livres = vaga;
        // A full block is outside the chain; its first freed slot brings it back.
        if (!b->encadeado)
            Encadear(b);
        if (--b->usadas == 0) {
            if (m_vazios == 0) {
                ++m_vazios;
            } else {
                // Another empty block is already kept. This one must leave the chain before its
                // memory goes, or its neighbours would point into unmapped memory.
                Desencadear(b);
                Devolver(b);
            }
        }
    }

private:
    BlocoTitulos* Novo()
    {
        void* memoria = nullptr;
#if defined(__linux__)
        // Twice the size mapped, the aligned block kept and the rest given back.
        void* mapa = mmap(nullptr, 2 * kTamanhoBloco, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapa == MAP_FAILED)
            throw std::bad_alloc();
        const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
        // Rounds up to the next multiple of 2 MiB: from 0x300000 the block starts at 0x400000, and
        // 1 MiB is given back on each side.
        const std::uintptr_t alinhado = (inicio + kTamanhoBloco - 1) & ~(kTamanhoBloco - 1);
        if (alinhado > inicio)
            munmap(mapa, alinhado - inicio);
        if (const std::uintptr_t sobra = inicio + 2 * kTamanhoBloco - (alinhado + kTamanhoBloco))
            munmap(reinterpret_cast<void*>(alinhado + kTamanhoBloco), sobra);
        memoria = reinterpret_cast<void*>(alinhado);
        madvise(memoria, kTamanhoBloco, MADV_HUGEPAGE);
#else
        memoria = std::aligned_alloc(kTamanhoBloco, kTamanhoBloco);
        if (!memoria)
            throw std::bad_alloc();
#endif
        auto* b = new (memoria) BlocoTitulos;
        b->novo = static_cast<char*>(memoria) + kInicioVagas;
        b->fim = static_cast<char*>(memoria) + kTamanhoBloco;
        ++m_vazios;
        Encadear(b);
        return b;
    }

    static void Devolver(BlocoTitulos* b) noexcept
    {
        b->~BlocoTitulos();
#if defined(__linux__)
        munmap(b, kTamanhoBloco);
#else
        std::free(b);
#endif
    }

    void Encadear(BlocoTitulos* b) noexcept
    {
        b->anterior = nullptr;
        b->proximo = m_comVaga;
        if (m_comVaga)
            m_comVaga->anterior = b;
        m_comVaga = b;
        b->encadeado = true;
    }

    // Liberar may remove a block from the middle of the chain, hence the double links; a null
    // anterior marks the head.
    void Desencadear(BlocoTitulos* b) noexcept
    {
        if (b->anterior)
            b->anterior->proximo = b->proximo;
        else
            m_comVaga = b->proximo;
        if (b->proximo)
            b->proximo->anterior = b->anterior;
        b->anterior = b->proximo = nullptr;
        b->encadeado = false;
    }

    // Guards the chain, the counter and the block headers. The private methods that touch them
    // expect it to be held already.
    std::mutex m_mutex;
    BlocoTitulos* m_comVaga = nullptr;
    std::size_t m_vazios = 0;  // blocks holding no title (at most one is kept)
};

// Never destroyed: titles may outlive the static objects of the process.
BlocosTitulos& blocosTitulos()
{
    static BlocosTitulos* blocos = new BlocosTitulos;
    return *blocos;
}

}  // namespace

void* TgbTitulo::operator new(std::size_t size)
{
    if (size != sizeof(TgbTitulo))
        return ::operator new(size);
    return blocosTitulos().Alocar();
}

void TgbTitulo::operator delete(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    // The virtual destructor makes size that of the object's real class, so this test picks the
    // same heap as operator new did.
    if (size != sizeof(TgbTitulo)) {
        ::operator delete(p, size);
        return;
    }
    blocosTitulos().Liberar(p);
}

TgbTitulo::TgbTitulo(QObject* AOwner) : QObject(AOwner) {}

TgbTitulo::TgbTitulo(const TgbTituloDados& dados, QObject* AOwner) : QObject(AOwner), TgbTituloDados(dados) {}

TgbTitulo::~TgbTitulo() = default;

void TgbTitulo::Assign(const TgbTitulo& ATitulo)
{
    // Only the data base is assigned; the QObject base, with its parent, stays untouched.
    if (this != &ATitulo)
        static_cast<TgbTituloDados&>(*this) = static_cast<const TgbTituloDados&>(ATitulo);
}

TgbTituloList::~TgbTituloList()
{
    Clear();
}

void TgbTituloList::Clear()
{
    // The list is already empty while the titles are being destroyed.
    std::vector<TgbTitulo*> items;
    items.swap(m_items);
    for (TgbTitulo* t : items)
        delete t;
}

int TgbTituloList::Add(std::unique_ptr<TgbTitulo> ATitulo)
{
    if (!ATitulo)
        throw EBoleto(QStringLiteral("Título não informado"));
    // A parent would delete the title too, so it is detached before the list takes ownership.
    ATitulo->setParent(nullptr);
    m_items.push_back(ATitulo.release());
    return Count() - 1;
}

int TgbTituloList::Add(const TgbTitulo& ATitulo)
{
    auto copy = std::make_unique<TgbTitulo>();
    copy->Assign(ATitulo);
    m_items.push_back(copy.release());
    return Count() - 1;
}

void TgbTituloList::Insert(int Index, TgbTitulo* ATitulo)
{
    if (Index < 0 || Index > Count())
        FalhaIndice(Index);
    // Checked before the title is detached, so a refused one keeps its parent.
    ValidarNovoItem(*this, ATitulo);
    ATitulo->setParent(nullptr);
    m_items.insert(m_items.begin() + Index, ATitulo);
}

int TgbTituloList::Remove(TgbTitulo* ATitulo)
{
    // The search compares addresses, not values; a null or foreign pointer yields -1 and nothing
    // is deleted.
    const int index = IndexOf(ATitulo);
    if (index >= 0) {
        m_items.erase(m_items.begin() + index);
        delete ATitulo;
    }
    return index;
}

int TgbTituloList::IndexOf(const TgbTitulo* ATitulo) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), ATitulo);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

TgbTitulo* TgbTituloList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        FalhaIndice(Index);
    return m_items[static_cast<std::size_t>(Index)];
}

void TgbTituloList::SetItem(int Index, TgbTitulo* ATitulo)
{
    if (Index < 0 || Index >= Count())
        FalhaIndice(Index);
    TgbTitulo*& slot = m_items[static_cast<std::size_t>(Index)];
    // Must precede the validation, which would refuse a title already in the list.
    if (slot == ATitulo)
        return;
    ValidarNovoItem(*this, ATitulo);
    ATitulo->setParent(nullptr);
    // The old title is deleted last, once the slot points to its replacement.
    TgbTitulo* old = slot;
    slot = ATitulo;
    delete old;
}

TgbCobranca::TgbCobranca(QObject* AOwner) : QObject(AOwner) {}

// Destroying the member Titulos deletes the collection's titles.
TgbCobranca::~TgbCobranca() = default;
