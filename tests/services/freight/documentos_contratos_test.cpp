// The contracts that the document services share with the load service, listed as the document
// services state them (contratos_compartilhados.inc), against the one catalogue, built from the load
// service's own tables: every type, member, mark, value and item name.

#include "fixture.h"

#include "services/freight/catalogo.h"
#include "services/freight/servicos_documentos.h"

#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

// One line per type: complex types (C), enumerations (E) and arrays (A).
const char* const kListagem =
#include "contratos_compartilhados.inc"
    ;

// The built-in kinds named in the switch give their bare schema word. Every other kind is looked
// up in the catalogue by its type info and comes back as "Name@namespace". A type the catalogue
// does not hold gives "?", so it shows up as a mismatch in the test and not as a crash.
QString nome(const XsType& t)
{
    switch (t.kind) {
    case XsKind::String: return QStringLiteral("string");
    case XsKind::Int: return QStringLiteral("int");
    case XsKind::Long: return QStringLiteral("long");
    case XsKind::Double: return QStringLiteral("double");
    case XsKind::Boolean: return QStringLiteral("boolean");
    case XsKind::Decimal: return QStringLiteral("decimal");
    case XsKind::DateTime: return QStringLiteral("dateTime");
    default: break;
    }
    const Catalogo::Entrada* e = CatalogoDocumentos().EntradaDe(t.info);
    return e ? e->nome + u'@' + e->ns : QStringLiteral("?");
}

// "Name" or "Name@N" of the listing against the type: the namespace compared where the listing gives it.
bool mesmo(const QString& palavra, const XsType& t)
{
    // Built-in words have no "@", so taking the part before it leaves them whole. A listed "Carga"
    // would match a real "Carga@X" in whatever namespace X, while a listed "Carga@Y" would not.
    const QString real = nome(t);
    return palavra.contains(u'@') ? real == palavra : real.section(u'@', 0, 0) == palavra;
}

TEST(DocumentosContratos, SharedContractsAsTheLoadServiceDeclaresThem)
{
    int tipos = 0, enumeracoes = 0, arrays = 0;
    QStringList diferencas;
    for (const QString& l : QString::fromUtf8(kListagem).split(u'\n')) {
        const QString linha = l.trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        // A line reads "C Name namespace | member:type member:type!", with "-" for an empty
        // namespace. Only the first " | " separates head from body.
        const QString cabeca = linha.section(QStringLiteral(" | "), 0, 0);
        const QStringList corpo = linha.section(QStringLiteral(" | "), 1).split(u' ', Qt::SkipEmptyParts);
        const QString tipoNome = cabeca.section(u' ', 1, 1);
        const QString ns = cabeca.section(u' ', 2, 2) == u"-" ? QString() : cabeca.section(u' ', 2, 2);
        const QString quem = tipoNome + u'@' + ns;
        XsType t;
        // A type that TipoFrete cannot find is recorded and skipped before its counter is raised,
        // so it shows both in the differences and in the totals below.
        try {
            t = TipoFrete(tipoNome, ns);
        } catch (const std::exception&) {
            diferencas << quem + QStringLiteral(": ausente");
            continue;
        }
        switch (cabeca[0].unicode()) {
        case u'C': {
            ++tipos;
            const ContratoInfo* c = t.complex();
            ASSERT_NE(c, nullptr) << quem.toStdString();
            // A wrong member count is noted once; the loop then compares only the positions both
            // sides have, so neither list is read past its end.
            if (c->members.size() != size_t(corpo.size()))
                diferencas << quem + QStringLiteral(": %1 membros, não %2").arg(c->members.size()).arg(corpo.size());
            for (qsizetype i = 0; i < corpo.size() && i < qsizetype(c->members.size()); ++i) {
                const MembroInfo& m = c->members[size_t(i)];
                QString palavra = corpo[i].section(u':', 1);
                const bool marcado = palavra.endsWith(u'!');
                if (marcado)
                    palavra.chop(1);
                // Strings, records and arrays are nillable without a mark; other kinds only with
                // "!". So "x:int" expects a member that is not nillable, and "x:int!" loses its
                // mark and expects one that is.
                const bool nulo =
                    marcado || palavra == u"string" || m.type.kind == XsKind::Complex || m.type.kind == XsKind::Array;
                // Members are compared by position, so a changed order fails even when the names
                // all exist. Each one must also be optional.
                if (m.name != corpo[i].section(u':', 0, 0) || !mesmo(palavra, m.type) || !m.optional() || m.nillable() != nulo)
                    diferencas << quem + QStringLiteral(".%1: %2 %3%4")
                                             .arg(m.name, nome(m.type), m.nillable() ? "nillable" : "",
                                                  m.optional() ? "" : " sempre");
            }
            break;
        }
        case u'E': {
            ++enumeracoes;
            ASSERT_NE(t.enumeration(), nullptr) << quem.toStdString();
            // List equality makes the order of the enumeration values count as well.
            if (t.enumeration()->values != corpo)
                diferencas << quem + QStringLiteral(": ") + t.enumeration()->values.join(u' ');
            break;
        }
        case u'A': {
            ++arrays;
            const ArranjoInfo* a = t.array();
            ASSERT_NE(a, nullptr) << quem.toStdString();
            // value() gives an empty string when the listing has no such word, where indexing
            // would assert.
            if (!mesmo(corpo.value(0), a->item) || a->itemName != corpo.value(1))
                diferencas << quem + QStringLiteral(": itens %1 \"%2\"").arg(nome(a->item), a->itemName);
            break;
        }
        }
    }
    // Differences are gathered and compared once, so a single run reports them all.
    EXPECT_EQ(diferencas.join(u'\n').toStdString(), "");
    // The totals keep an empty or shortened listing from passing, since it would produce no
    // differences.
    EXPECT_EQ(tipos, 112);
    EXPECT_EQ(enumeracoes, 66);
    EXPECT_EQ(arrays, 49);
}

}  // namespace
