#include "bankslips/model.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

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

} // namespace

TCurrency CurrencyFromDouble(double value)
{
    return static_cast<TCurrency>(std::llround(value * static_cast<double>(kCurrencyScale)));
}

double CurrencyToDouble(TCurrency value)
{
    return static_cast<double>(value) / static_cast<double>(kCurrencyScale);
}

TDateTime DayNumberFromDate(const QDate& date)
{
    return date.isValid() ? static_cast<TDateTime>(kDayZero.daysTo(date)) : 0.0;
}

TDateTime DayNumberFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const TDateTime day = DayNumberFromDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the day zero the fraction counts away from zero, as the whole part does.
    return day < 0 ? day - fraction : day + fraction;
}

QDate DateFromDayNumber(TDateTime day)
{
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
    const int msecs = std::clamp(static_cast<int>(std::llround(fraction * 86400000.0)), 0, 86399999);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

EBoleto::EBoleto(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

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
    if (this != &other)
        TgbPessoa::operator=(other);
}

void TgbCedente::Assign(const TgbCedente& other)
{
    if (this != &other)
        *this = other;
}

TgbTitulo::TgbTitulo(QObject* AOwner) : QObject(AOwner) {}

TgbTitulo::TgbTitulo(const TgbTituloDados& dados, QObject* AOwner) : QObject(AOwner), TgbTituloDados(dados) {}

TgbTitulo::~TgbTitulo() = default;

void TgbTitulo::Assign(const TgbTitulo& ATitulo)
{
    if (this != &ATitulo)
        static_cast<TgbTituloDados&>(*this) = static_cast<const TgbTituloDados&>(ATitulo);
}

TgbTituloList::~TgbTituloList()
{
    Clear();
}

void TgbTituloList::Clear()
{
    std::vector<TgbTitulo*> items;
    items.swap(m_items);
    for (TgbTitulo* t : items)
        delete t;
}

int TgbTituloList::Add(std::unique_ptr<TgbTitulo> ATitulo)
{
    if (!ATitulo)
        throw EBoleto(QStringLiteral("Título não informado"));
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
    ValidarNovoItem(*this, ATitulo);
    ATitulo->setParent(nullptr);
    m_items.insert(m_items.begin() + Index, ATitulo);
}

int TgbTituloList::Remove(TgbTitulo* ATitulo)
{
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
    if (slot == ATitulo)
        return;
    ValidarNovoItem(*this, ATitulo);
    ATitulo->setParent(nullptr);
    TgbTitulo* old = slot;
    slot = ATitulo;
    delete old;
}

TgbCobranca::TgbCobranca(QObject* AOwner) : QObject(AOwner) {}

TgbCobranca::~TgbCobranca() = default;
