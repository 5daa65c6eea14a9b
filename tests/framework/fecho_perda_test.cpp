// The lookup, filter and report screens closed after the server ended the clerk's session, by
// their button and by the window's close: the action goes on, the screen closes with no box (its
// close runs no statement), and nothing is stored.

#include "fixture.h"
#include "support/fecho_perda.h"

#include "framework/c_filtro_global.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/c_pesquisa_global5_report.h"
#include "framework/db_grid.h"
#include "framework/u_listagem.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QUuid>
#include <tuple>

using namespace fwtest;
using tavro::ui::TForm;

namespace {

const QString kCidades = QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade");

// How the clerk closes the screen: its own button (the lookups' and the filter's "Cancela", the
// preview's "Sair"), or the window's close.
struct Fecho {
    const char* nome;
    bool botao;
};
const Fecho kFechos[] = {{"its button", true}, {"the window's close", false}};

void fecha(TForm& f, bool botao)
{
    if (!botao) {
        f.close();
        return;
    }
    for (const char* nome : {"B_Cancela", "B_Sair"})
        if (auto* b = f.findChild<QToolButton*>(QString::fromLatin1(nome))) {
            b->click();
            return;
        }
    ADD_FAILURE() << f.objectName().toStdString() << " has no button to close it";
}

class FechoPerdaTest : public PerdaTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    using Acao = std::function<void(TForm&)>;

    // The screens as their callers open them; acao runs while the screen is shown.
    void lookup1(const Acao& acao)
    {
        TF_PesquisaGlobal dialog;
        dialog.Query->SQL().SetText(kCidades);
        dialog.ResultField = 1;
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), acao);
        EXPECT_TRUE(dialog.Open().isNull());
    }
    void lookup2(const Acao& acao)
    {
        TF_PesquisaGlobal2 dialog;
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal2"), acao);
        EXPECT_TRUE(dialog.Open(kCidades, 1, 2, 1, pgWordSearch).isNull());
    }
    void lookup5(const Acao& acao)
    {
        TF_PesquisaGlobal5 dialog;
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), acao);
        EXPECT_TRUE(dialog.Open(kCidades, 1, 2, 1, pgWordSearch, QStringLiteral("nome")).isNull());
    }
    void relatorio(const Acao& acao)
    {
        TF_PesquisaGlobal5Report dialog;
        dialog.FormCreate(&dialog);
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 sel, codigo, nome, ativo FROM tavro.cidade ORDER BY codigo");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5Report"), acao);
        EXPECT_EQ(dialog.Open(), nullptr);
    }
    void filtro(const Acao& acao)
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(kCidades);
        q.Open();
        TF_FiltroGlobal dialog;
        dialog.SQL_MAINTABLE = kCidades;
        dialogs.expectForm(QStringLiteral("F_FiltroGlobal"), acao);
        EXPECT_EQ(dialog.Filtro(q, false), kCidades + QLatin1Char('\n'));
    }
    void listagem(const Acao& acao)
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(kCidades);
        q.Open();
        TDataSource fonte;
        fonte.SetDataSet(&q);
        tavro::framework::TDBGrid grade;
        grade.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200);
        grade.SetDataSource(&fonte);
        TF_Listagem relatorio;
        relatorio.CriaRelatorio(&grade);
        relatorio.QRLabel1 = QStringLiteral("Listagem Cidades");
        dialogs.expectForm(QStringLiteral("F_Preview"), acao);
        relatorio.Preview();
    }

protected:
    void encerraEFecha(TForm& f)
    {
        encerra();
        QPointer<TForm> tela(&f);
        fecha(f, kFechos[std::get<1>(GetParam())].botao);
        ficouAberta = tela && tela->isVisible();
    }
    QString guardado()
    {
        QSqlQuery q(outra);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT string_agg(codigo || nome || uf, ',' ORDER BY codigo) FROM tavro.cidade")));
        return q.next() ? q.value(0).toString() : QString();
    }

    bool ficouAberta = true;
};

struct Tela {
    const char* nome;
    void (FechoPerdaTest::*abre)(const FechoPerdaTest::Acao&);
};

const Tela kTelas[] = {
    {"the lookup of generation 1", &FechoPerdaTest::lookup1}, {"the lookup of generation 2", &FechoPerdaTest::lookup2},
    {"the lookup of generation 5", &FechoPerdaTest::lookup5}, {"the report lookup", &FechoPerdaTest::relatorio},
    {"the criterion filter", &FechoPerdaTest::filtro},        {"the listing preview", &FechoPerdaTest::listagem},
};

}  // namespace

TEST_P(FechoPerdaTest, TheScreenClosesWithoutABox)
{
    const Tela& tela = kTelas[std::get<0>(GetParam())];
    SCOPED_TRACE(tela.nome);
    SCOPED_TRACE(kFechos[std::get<1>(GetParam())].nome);
    const QString antes = guardado();
    const qsizetype desde = dialogs.seen().size();
    // The clerk's action that opens the screen.
    tavro::ui::guard(nullptr, [&] { (this->*tela.abre)([this](TForm& f) { encerraEFecha(f); }); });
    tavro::test::ConfereFechoAposPerda(dialogs, desde, ficouAberta);
    EXPECT_EQ(guardado(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, FechoPerdaTest,
    ::testing::Combine(::testing::Range(0, int(std::size(kTelas))), ::testing::Range(0, int(std::size(kFechos)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return tavro::test::NomeDoCaso({kTelas[std::get<0>(info.param)].nome, kFechos[std::get<1>(info.param)].nome});
    });
