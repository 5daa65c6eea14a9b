// The filter and lookup dialogs after the server ended the clerk's session: the loss is raised as
// it is, for the handler around to say once, never as a faulty criterion, a faulty ordering or a
// search given up; no box of their own.

#include "fixture.h"

#include "framework/c_filtro_global.h"
#include "framework/c_filtro_global2.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5_report.h"
#include "framework/db_grid.h"
#include "platform/db/errors.h"

#include <QRegularExpression>
#include <QToolButton>
#include <memory>

using namespace fwtest;
using tavro::ui::TForm;

namespace {

const QString kCidades = QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade");

class FiltroPerdaTest : public PerdaTest, public ::testing::WithParamInterface<int> {
public:
    struct Caso {
        const char* nome;
        void (FiltroPerdaTest::*corre)();
    };

    // The criterion dialog's own check of the condition typed.
    void criterioDigitado()
    {
        TF_FiltroGlobal dialogo;
        dialogo.SQL_MAINTABLE = kCidades;
        dialogo.CONDICAO_EXTRA = QStringLiteral("uf = 'SC'");
        encerra();
        dialogo.Filtro(*lista, true);
    }

    // The criteria grid's test of the criteria before the list is read again.
    void criteriosDaGrade()
    {
        TF_FiltroGlobal2 dialogo;
        dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
            dialogo.Q_Criterio->Append();
            dialogo.Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
            dialogo.Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->SetAsString(QStringLiteral("UF"));
            dialogo.Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
            dialogo.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("SC"));
            dialogo.Q_Criterio->Post();
            encerra();
            dialogo.B_OK->click();
        });
        dialogo.Filtro(*lista);
    }

    // A title click orders the list again; the statement before it is put back.
    void cliqueNoTitulo()
    {
        tavro::framework::TDBGrid grade;
        TDataSource fonte;
        fonte.SetDataSet(lista.get());
        grade.SetDataSource(&fonte);
        const QString antes = lista->SQL().Text();
        encerra();
        try {
            OrdenaPorColuna(grade, grade.Columns(1));
        } catch (...) {
            EXPECT_EQ(lista->SQL().Text(), antes);
            throw;
        }
    }

    // The report lookup's first search as it opens.
    void pesquisaDoRelatorio()
    {
        TF_PesquisaGlobal5Report dialogo;
        dialogo.FormCreate(&dialogo);
        dialogo.parametrosPesquisa.Sql = kCidades;
        encerra();
        dialogo.Open();
    }

protected:
    void SetUp() override
    {
        PerdaTest::SetUp();
        lista = std::make_unique<TQuery>();
        lista->SetDatabaseName(QStringLiteral("Data_Base"));
        lista->SQL().SetText(kCidades + QStringLiteral("\nORDER BY codigo"));
        lista->Open();
    }
    void TearDown() override
    {
        lista.reset();
        PerdaTest::TearDown();
    }

    std::unique_ptr<TQuery> lista;  // the list the dialogs work on
};

const FiltroPerdaTest::Caso kCasos[] = {
    {"the criterion dialog checking its condition", &FiltroPerdaTest::criterioDigitado},
    {"the criteria grid testing its criteria", &FiltroPerdaTest::criteriosDaGrade},
    {"a title click ordering the list", &FiltroPerdaTest::cliqueNoTitulo},
    {"the report lookup searching as it opens", &FiltroPerdaTest::pesquisaDoRelatorio},
};

}  // namespace

TEST_P(FiltroPerdaTest, TheLossIsRaisedAsItIsWithNoBoxOfItsOwn)
{
    const Caso& caso = kCasos[GetParam()];
    SCOPED_TRACE(caso.nome);
    try {
        (this->*caso.corre)();
        ADD_FAILURE() << "the loss was not raised";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.LostConnection().isEmpty()) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(ConnectionLostText())) << e.Message().toStdString();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "raised instead: " << e.what();
    }
    EXPECT_TRUE(dialogs.verify());
    for (const auto& v : dialogs.seen())
        EXPECT_NE(v.what, QLatin1String("message")) << v.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogos, FiltroPerdaTest, ::testing::Range(0, int(std::size(kCasos))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString nome = QString::fromLatin1(kCasos[info.param].nome);
                             nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return nome.toStdString();
                         });
