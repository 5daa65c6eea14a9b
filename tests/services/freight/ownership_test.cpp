// Ownership of contract trees: every object a tree holds is destroyed with it, a replaced member frees
// what it held, and a fully nested tree goes out and comes back unchanged. The sanitizer build of
// .ci/sanitize runs these under AddressSanitizer and LeakSanitizer.

#include "fixture.h"

#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <set>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

// A contract object that counts the live ones.
class Contado : public TRemotable {
public:
    explicit Contado(const ContratoInfo& t) : TRemotable(t) { ++vivos; }
    ~Contado() override { --vivos; }
    static inline int vivos = 0;
};

std::unique_ptr<TRemotable> contado(const ContratoInfo& t)
{
    return std::make_unique<Contado>(t);
}

// Fills every member of o: scalars, decimals and dates, each record member with a new record and each
// array of records with two, down every path until a type would repeat on it (Pessoa and
// DadosBancarios, Fronteira, Veiculo hold their own types). Returns the objects created.
int preenche(TRemotable& o, std::set<const ContratoInfo*>& caminho)
{
    int criados = 0;
    caminho.insert(&o.Type());
    const auto& ms = o.Type().members;
    for (size_t i = 0; i < ms.size(); ++i) {
        const MembroInfo& m = ms[i];
        const int k = int(i);
        switch (m.type.kind) {
        case XsKind::String: o.SetString(k, QStringLiteral("t%1").arg(k)); break;
        case XsKind::Int: o.SetInt(k, k); break;
        case XsKind::Long: o.SetLong(k, (qint64(1) << 40) + k); break;
        case XsKind::Double: o.SetDouble(k, k + 0.25); break;
        case XsKind::Boolean: o.SetBool(k, k % 2 == 0); break;
        case XsKind::Decimal: o.SetDecimal(k, std::make_unique<TXSDecimal>(QStringLiteral("%1.05").arg(k))); break;
        case XsKind::DateTime:
            o.SetDateTime(
                k, std::make_unique<TXSDateTime>(QDateTime(QDate(2026, 1, 1 + k % 28), QTime(12, 0), QTimeZone(-3 * 3600))));
            break;
        case XsKind::Variant: o.SetScalar(k, QStringLiteral("v%1").arg(k)); break;
        case XsKind::Enum: {
            const QStringList& vs = m.type.enumeration()->values;
            o.SetScalar(k, vs.isEmpty() ? QStringLiteral("Aberto") : vs.last());
            break;
        }
        case XsKind::Complex: {
            const ContratoInfo& t = *m.type.complex();
            if (caminho.count(&t))
                break;  // left unset (a nil object reads back as unset)
            auto filho = contado(t);
            criados += 1 + preenche(*filho, caminho);
            o.SetObject(k, std::move(filho));
            break;
        }
        case XsKind::Array: {
            const ArranjoInfo& a = *m.type.array();
            std::vector<SoapValue> itens(2);
            for (SoapValue& item : itens) {
                if (const ContratoInfo* t = a.item.complex()) {
                    if (caminho.count(t))
                        continue;
                    item.object = contado(*t);
                    criados += 1 + preenche(*item.object, caminho);
                } else if (const EnumeracaoInfo* e = a.item.enumeration())
                    item.scalar = e->values.first();
                else
                    item.scalar = a.item.kind == XsKind::Int ? QVariant(7) : QVariant(QStringLiteral("i"));
                item.specified = true;
            }
            std::erase_if(itens, [](const SoapValue& v) { return !v.specified; });
            o.SetItems(k, std::move(itens));
            break;
        }
        default: break;
        }
    }
    caminho.erase(&o.Type());
    return criados;
}

QByteArray escreve(const TRemotable& o, const QString& N)
{
    SoapValue v;
    v.object.reset(const_cast<TRemotable*>(&o));
    const QByteArray xml = WriteValue(o.Type().name, Espacos().Uri(N), TipoFrete(o.Type().name, N), v);
    (void)v.object.release();
    return xml;
}

class Posse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fretetest::RegistraCargas(); }
    void SetUp() override { Contado::vivos = 0; }
};

TEST_F(Posse, DeepTreesAreDestroyedWholeAndRoundTrip)
{
    struct Caso {
        const char16_t* tipo;
        const char16_t* ns;
        int minimo;  // objects the tree holds at least
    };
    const Caso casos[] = {{u"CargaIntegracao", nsWSCarga, 500},
                          {u"Veiculo", nsEmbFrota, 10},
                          {u"Booking", nsWSCarga, 9},
                          {u"Pessoa", nsEmbPessoas, 5},
                          {u"Fronteira", nsEmbLogistica, 2}};
    for (const Caso& c : casos) {
        const QString nome = QString::fromUtf16(c.tipo);
        SCOPED_TRACE(nome.toStdString());
        const ContratoInfo& t = *TipoFrete(c.tipo, c.ns).complex();
        QByteArray xml;
        {
            auto raiz = contado(t);
            std::set<const ContratoInfo*> caminho;
            const int criados = preenche(*raiz, caminho);
            EXPECT_GE(criados, c.minimo);
            EXPECT_EQ(Contado::vivos, criados + 1);
            xml = escreve(*raiz, QString::fromUtf16(c.ns));
        }
        EXPECT_EQ(Contado::vivos, 0);
        SoapValue lido = ReadValue(xml, XsType::Complex(t));
        ASSERT_TRUE(lido.object);
        EXPECT_EQ(escreve(*lido.object, QString::fromUtf16(c.ns)), xml);
    }
}

TEST_F(Posse, AReplacedMemberIsFreed)
{
    const ContratoInfo& pessoa = *TipoFrete(u"Pessoa", nsEmbPessoas).complex();
    auto carga = NovoContrato(u"CargaIntegracao", nsWSCarga);
    carga->Set(u"Remetente", contado(pessoa));
    EXPECT_EQ(Contado::vivos, 1);
    carga->Set(u"Remetente", contado(pessoa));
    EXPECT_EQ(Contado::vivos, 1);
    carga->Set(u"Remetente", std::unique_ptr<TRemotable>());
    EXPECT_EQ(Contado::vivos, 0);
    EXPECT_TRUE(carga->Specified(u"Remetente"));

    std::vector<SoapValue> itens(2);
    for (SoapValue& i : itens)
        i.object = contado(*TipoFrete(u"Veiculo", nsEmbFrota).complex());
    auto veiculo = NovoContrato(u"Veiculo", nsEmbFrota);
    veiculo->SetItems(u"Reboques", std::move(itens));
    EXPECT_EQ(Contado::vivos, 2);
    veiculo->SetItems(u"Reboques", {});
    EXPECT_EQ(Contado::vivos, 0);
}

}  // namespace
