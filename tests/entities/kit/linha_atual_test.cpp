// The kit's rule of a row typed over a save that stored nothing (kit/linha_atual.*): a row read on a
// small screen, the clerk's typing on it pending again as a failed save leaves it, another user's
// work on the row in the gap, then the typing put on the row as the server now holds it, and what
// the next apply stores. The box of a column both changed names it as the screen labels it; what a
// control still holds goes on the row read again.

#include "../papeis/papeis_fixture.h"

#include "entities/kit/ligacoes.h"
#include "entities/kit/linha_atual.h"
#include "entities/papeis/grava_papel.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "support/fecho_perda.h"

#include <QFormLayout>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

using namespace tavro::entities;
using papeistest::PapeisTest;
using tavro::ui::Button;

namespace {

// The controls of the small screen: a plain edit, one in a line with its search button, a check
// box; OBS is on no control.
const TLigacao kLigacoes[] = {
    {"linha", "dbeVendedor", "VENDEDOR", "Vendedor:", TTipoLigacao::Maiusculas},
    {"linha", "dbeCidade", "CIDADE", "&Cidade", TTipoLigacao::Maiusculas, nullptr, nullptr, "btnCidade"},
    {"linha", "cbAtivo", "ATIVO", "Ativo", TTipoLigacao::Marca},
};

// A screen of its own with the row of id 1 of the test's table, its update object by the id.
struct Tela {
    Tela()
    {
        q = new TQuery(&janela);
        q->setObjectName(QStringLiteral("qryLinha"));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(QStringLiteral("SELECT id, vendedor, cidade, ativo, obs FROM public.linha_teste WHERE id = 1"));
        q->SetCachedUpdates(true);
        auto* u = new TUpdateSQL(&janela);
        u->ModifySQL().SetText(
            QStringLiteral("UPDATE public.linha_teste SET vendedor = :VENDEDOR, cidade = :CIDADE, ativo = :ATIVO, obs = :OBS "
                           "WHERE id = :OLD_ID"));
        u->InsertSQL().SetText(
            QStringLiteral("INSERT INTO public.linha_teste (id, vendedor, cidade, ativo, obs) "
                           "VALUES (:ID, :VENDEDOR, :CIDADE, :ATIVO, :OBS)"));
        q->SetUpdateObject(u);
        auto* fonte = new TDataSource(&janela);
        fonte->SetDataSet(q);
        auto* v = new QVBoxLayout(&janela);
        LigaGrupos({{QStringLiteral("linha"), Formulario(new QWidget(&janela), v)}}, kLigacoes, fonte, nullptr, nullptr);
        q->Open();
    }
    QWidget janela;
    TQuery* q = nullptr;
};

using Valores = std::vector<std::pair<const char*, const char*>>;

struct Caso {
    const char* nome;
    Valores digitado;     // typed over the row read: VEND58, BLUMENAU, 1, empty
    const char* doOutro;  // the other user's SET; nullptr: the row removed
    Button resposta;      // to the question of a removed row
    TRetomada retomada;
    QStringList caixa;     // the box's beginning, then the lines it holds; empty: no box
    Valores naTela;        // what the row shows after; empty: no row
    const char* gravado;   // "vendedor/cidade/ativo/obs" stored by the next apply; nullptr: no row
    bool semNada = false;  // the row edited holds nothing of the clerk's
};

const Caso kCasos[] = {
    {"only the other user changed the row",
     {{"VENDEDOR", "VEND60"}},
     "cidade = 'ITAJAI'",
     Button::OK,
     TRetomada::Posta,
     {},
     {{"VENDEDOR", "VEND60"}, {"CIDADE", "ITAJAI"}},
     "VEND60/ITAJAI/1/"},
    {"both changed the same columns",
     {{"VENDEDOR", "VEND60"}, {"CIDADE", "GASPAR"}, {"ATIVO", "0"}, {"OBS", "DO BALCAO"}},
     "vendedor = 'VEND77', cidade = 'ITAJAI', ativo = 'N', obs = 'DO OUTRO'",
     Button::OK,
     TRetomada::Conferir,
     {QStringLiteral("Outro usuário alterou, depois que o registro de teste foi lido"),
      QStringLiteral("- Vendedor: \"VEND77\" gravado por outro usuário; na tela, \"VEND60\""),
      QStringLiteral("- Cidade: \"ITAJAI\" gravado por outro usuário; na tela, \"GASPAR\""),
      QStringLiteral("- Ativo: \"N\" gravado por outro usuário; na tela, \"0\""),
      QStringLiteral("- OBS: \"DO OUTRO\" gravado por outro usuário; na tela, \"DO BALCAO\"")},
     {{"VENDEDOR", "VEND60"}, {"CIDADE", "GASPAR"}, {"ATIVO", "0"}, {"OBS", "DO BALCAO"}},
     "VEND60/GASPAR/0/DO BALCAO"},
    {"the clerk typed the value read, the other user changed it and another column",
     {{"VENDEDOR", "VEND58"}},
     "vendedor = 'VEND77', cidade = 'ITAJAI'",
     Button::OK,
     TRetomada::Posta,
     {},
     {{"VENDEDOR", "VEND77"}, {"CIDADE", "ITAJAI"}},
     "VEND77/ITAJAI/1/",
     true},
    {"the row removed, the clerk inserts it again",
     {{"VENDEDOR", "VEND60"}},
     nullptr,
     Button::Yes,
     TRetomada::Posta,
     {QStringLiteral("O registro de teste foi excluído por outro usuário")},
     {{"VENDEDOR", "VEND60"}, {"CIDADE", "BLUMENAU"}},
     "VEND60/BLUMENAU/1/"},
    {"the row removed, the clerk declines",
     {{"VENDEDOR", "VEND60"}},
     nullptr,
     Button::No,
     TRetomada::Declinada,
     {QStringLiteral("O registro de teste foi excluído por outro usuário")},
     {},
     nullptr},
};

class LinhaAtualTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        comoDono(
            QStringLiteral("CREATE TABLE public.linha_teste (id integer PRIMARY KEY, vendedor varchar(10), "
                           "cidade varchar(20), ativo char(1), obs varchar(20))"));
    }
    QString guardada()
    {
        return committed(QStringLiteral("SELECT vendedor || '/' || cidade || '/' || ativo || '/' || coalesce(obs, '') "
                                        "FROM public.linha_teste WHERE id = 1"))
            .toString();
    }
};

}  // namespace

TEST_F(LinhaAtualTest, TheTypingGoesOnTheRowAsTheServerNowHoldsIt)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        execOutside(QStringLiteral("DELETE FROM public.linha_teste"));
        execOutside(QStringLiteral("INSERT INTO public.linha_teste VALUES (1, 'VEND58', 'BLUMENAU', '1', NULL)"));
        Tela t;
        TQuery* q = t.q;
        // The typing, posted to the cache; the save that stored nothing puts the row back into edit.
        q->Edit();
        for (const auto& [coluna, valor] : c.digitado)
            q->FieldByName(QString::fromLatin1(coluna))->SetAsString(QString::fromLatin1(valor));
        q->Post();
        q->Edit();
        execOutside(c.doOutro
                        ? QStringLiteral("UPDATE public.linha_teste SET %1 WHERE id = 1").arg(QString::fromLatin1(c.doOutro))
                        : QStringLiteral("DELETE FROM public.linha_teste"));

        const qsizetype desde = dialogs.seen().size();
        if (!c.caixa.isEmpty())
            dialogs.expect(c.caixa.first(), c.resposta);
        EXPECT_EQ(RetomaSobreAtual(*q, QStringLiteral("o registro de teste")), c.retomada);
        EXPECT_TRUE(dialogs.verify());
        const auto caixas = tavro::test::CaixasDesde(dialogs, desde);
        ASSERT_EQ(caixas.size(), c.caixa.isEmpty() ? 0 : 1);
        for (const QString& linha : c.caixa)
            EXPECT_TRUE(caixas.first().text.contains(linha)) << caixas.first().text.toStdString();

        EXPECT_EQ(q->IsEmpty(), c.naTela.empty());
        for (const auto& [coluna, valor] : c.naTela)
            EXPECT_EQ(q->FieldByName(QString::fromLatin1(coluna))->AsString(), QString::fromLatin1(valor)) << coluna;
        if (q->State() == dsEdit) {
            EXPECT_EQ(RegistroAlterado(q), !c.semNada);
        }
        if (!q->IsEmpty()) {
            q->ApplyUpdates();
            q->CommitUpdates();
        }
        database->Commit();
        if (c.gravado) {
            EXPECT_EQ(guardada(), QString::fromLatin1(c.gravado));
        } else {
            EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM public.linha_teste")).toInt(), 0);
        }
    }
}

// A column a role row copies from the entity shows on no control of the role's screen: its box
// names it as the detail screen labels the entity's column.
TEST_F(LinhaAtualTest, AColumnCopiedFromTheEntityIsNamedAsTheDetailScreenLabelsIt)
{
    entidade(600, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FIRMA"));
    papel(600, Papel::Cliente);
    database->Commit();
    abre(600);
    QWidget tela;
    auto* q = new TQuery(&tela);
    q->setObjectName(QString::fromLatin1(MembroPapel(Papel::Cliente).dataset));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(QStringLiteral("SELECT id_entidade, razao_social FROM tavro_fin.cliente WHERE id_entidade = 600"));
    q->SetCachedUpdates(true);
    auto* u = new TUpdateSQL(&tela);
    u->ModifySQL().SetText(
        QStringLiteral("UPDATE tavro_fin.cliente SET razao_social = :RAZAO_SOCIAL WHERE id_entidade = :OLD_ID_ENTIDADE"));
    q->SetUpdateObject(u);
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetAsString(QStringLiteral("FIRMA NOVA"));
    execOutside(QStringLiteral("UPDATE tavro_fin.cliente SET razao_social = 'DO OUTRO' WHERE id_entidade = 600"));
    const qsizetype desde = dialogs.seen().size();
    dialogs.expect(QStringLiteral("Outro usuário alterou"), Button::OK);
    EXPECT_EQ(RetomaSobreAtual(*q, QStringLiteral("o registro de teste")), TRetomada::Conferir);
    EXPECT_TRUE(dialogs.verify());
    const auto caixas = tavro::test::CaixasDesde(dialogs, desde);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas.first().text.contains(
        QStringLiteral("- Razão Social: \"DO OUTRO\" gravado por outro usuário; na tela, \"FIRMA NOVA\"")))
        << caixas.first().text.toStdString();
    q->Cancel();
    q->CancelUpdates();
}

// What a control still holds, typed after the failed save and not yet handed over to its field,
// goes on the row read again too.
TEST_F(LinhaAtualTest, TheTextStillInAControlGoesOnTheRowReadAgain)
{
    execOutside(QStringLiteral("INSERT INTO public.linha_teste VALUES (1, 'VEND58', 'BLUMENAU', '1', NULL)"));
    Tela t;
    TQuery* q = t.q;
    q->Edit();
    q->FieldByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("GASPAR"));
    q->Post();
    q->Edit();
    t.janela.show();
    auto* vendedor = t.janela.findChild<tavro::ui::TDBEdit*>(QStringLiteral("dbeVendedor"));
    vendedor->setFocus(Qt::TabFocusReason);
    vendedor->selectAll();
    QTest::keyClicks(vendedor, QStringLiteral("vend60"));
    ASSERT_EQ(q->FieldByName(QStringLiteral("VENDEDOR"))->AsString(), QStringLiteral("VEND58")) << "not handed over yet";
    execOutside(QStringLiteral("UPDATE public.linha_teste SET obs = 'DO OUTRO' WHERE id = 1"));
    EXPECT_EQ(RetomaSobreAtual(*q, QStringLiteral("o registro de teste")), TRetomada::Posta);
    EXPECT_EQ(vendedor->text(), QStringLiteral("VEND60"));
    q->ApplyUpdates();
    q->CommitUpdates();
    database->Commit();
    EXPECT_EQ(guardada(), QStringLiteral("VEND60/GASPAR/1/DO OUTRO"));
}
