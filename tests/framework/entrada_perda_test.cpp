// Qt entering the screens' code after the server ended the clerk's session: a view painting rows
// read on demand, a slot following the dataset, a key typed into a data control. Nothing raises
// into Qt, the process goes on, and one box says the loss in Portuguese.

#include "fixture.h"

#include "framework/db_grid.h"
#include "platform/db/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbimage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <memory>

using namespace fwtest;

namespace {

// More rows than the first block a query reading on demand holds.
const QString kMuitas = QStringLiteral("SELECT g AS codigo, 'linha ' || g AS nome FROM generate_series(1, 2000) g ORDER BY g");

class EntradaPerdaTest : public PerdaTest, public ::testing::WithParamInterface<int> {
public:
    // Builds a part of a screen, ends the session, then enters its code as Qt does.
    struct Caso {
        const char* nome;
        void (EntradaPerdaTest::*entra)();
    };

    // A view scrolled to rows not read yet, painted twice, with the event loop run after each.
    template <class Grade> void pintaGrade()
    {
        auto q = consulta(kMuitas, true);
        TDataSource fonte;
        fonte.SetDataSet(q.get());
        Grade grade;
        grade.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 200);
        grade.SetDataSource(&fonte);
        grade.resize(400, 300);
        grade.show();
        QApplication::processEvents();
        encerra();
        for (int vez = 0; vez < 2; ++vez) {
            grade.scrollToBottom();
            grade.viewport()->repaint();
            QApplication::processEvents();
        }
        EXPECT_EQ(grade.model()->data(grade.model()->index(1999, 0), Qt::DisplayRole), QVariant());
    }

    // The panels follow a move of the dataset made without the database; their pictures are read
    // from it.
    void paineisDeFotos()
    {
        auto q = consulta(QStringLiteral("SELECT codigo, NULL::bytea AS foto FROM tavro.cidade ORDER BY codigo"), false);
        TDataSource fonte;
        fonte.SetDataSet(q.get());
        tavro::ui::TDBCtrlGrid grade(nullptr, 1, 2);
        grade.SetDataField(QStringLiteral("FOTO"));
        for (int i = 0; i < grade.PanelCount(); ++i)
            grade.Panel(i)->SetBytesSource([this](int recNo) {
                return value(QStringLiteral("SELECT decode('00', 'hex') WHERE %1 > 0").arg(recNo)).toByteArray();
            });
        grade.SetDataSource(&fonte);
        encerra();
        {
            // One action of the clerk that moves the dataset, its errors left to the slots.
            const tavro::ui::THandlerRun acao;
            q->SetRecNo(5);
        }
        QApplication::processEvents();
    }

    // A list opened with its controls held, shown once they are given back.
    void listaDaPesquisa()
    {
        TQuery lista;
        lista.SetDatabaseName(QStringLiteral("Data_Base"));
        lista.SQL().SetText(kMuitas);
        lista.SetFetchOnDemand(true);
        TDataSource fonteLista;
        fonteLista.SetDataSet(&lista);
        auto dados = consulta(QStringLiteral("SELECT codigo FROM tavro.cidade ORDER BY codigo"), false);
        TDataSource fonteDados;
        fonteDados.SetDataSet(dados.get());
        tavro::ui::TDBLookupComboBox combo;
        combo.SetDataSource(&fonteDados);
        combo.SetDataField(QStringLiteral("CODIGO"));
        combo.SetKeyField(QStringLiteral("CODIGO"));
        combo.SetListField(QStringLiteral("NOME"));
        combo.SetListSource(&fonteLista);
        lista.DisableControls();
        lista.Open();
        encerra();
        {
            const tavro::ui::THandlerRun acao;
            lista.EnableControls();
        }
        QApplication::processEvents();
        EXPECT_LT(combo.count(), lista.RecordCount());
        // The combo works on with the items it read.
        combo.SetKeyValue(7);
        EXPECT_EQ(dados->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 7);
    }

    // A key that changes the text puts the row in edit; its handler reads the database.
    template <class Controle> void teclaEm()
    {
        auto q = consulta(QStringLiteral("SELECT codigo, nome FROM tavro.cidade ORDER BY codigo"), false);
        q->BeforeEdit = [this](TDataSet*) { value(QStringLiteral("SELECT 1")); };
        TDataSource fonte;
        fonte.SetDataSet(q.get());
        Controle controle(nullptr);
        controle.SetDataSource(&fonte);
        controle.SetDataField(QStringLiteral("CODIGO"));
        encerra();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(&controle, &tecla);
        QApplication::processEvents();
        EXPECT_EQ(q->State(), dsBrowse);
    }

protected:
    std::unique_ptr<TQuery> consulta(const QString& sql, bool sobDemanda)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(sql);
        q->SetFetchOnDemand(sobDemanda);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
};

const EntradaPerdaTest::Caso kCasos[] = {
    {"the framework grid painting rows read on demand", &EntradaPerdaTest::pintaGrade<tavro::framework::TDBGrid>},
    {"the controls grid painting rows read on demand", &EntradaPerdaTest::pintaGrade<tavro::ui::TDBGrid>},
    {"the picture panels following a move", &EntradaPerdaTest::paineisDeFotos},
    {"the lookup list following its list", &EntradaPerdaTest::listaDaPesquisa},
    {"a key typed into a data edit", &EntradaPerdaTest::teclaEm<tavro::ui::TDBEdit>},
    {"a key typed into a number edit", &EntradaPerdaTest::teclaEm<tavro::ui::TDBNumEdit>},
    {"a key typed into a memo", &EntradaPerdaTest::teclaEm<tavro::ui::TDBMemo>},
};

}  // namespace

TEST_P(EntradaPerdaTest, NothingRaisesIntoQtAndOneBoxSaysTheLoss)
{
    const Caso& caso = kCasos[GetParam()];
    SCOPED_TRACE(caso.nome);
    const qsizetype desde = dialogs.seen().size();
    dialogs.expect(ConnectionLostText(), tavro::ui::Button::OK);
    EXPECT_NO_THROW((this->*caso.entra)());
    int caixas = 0;
    for (qsizetype i = desde; i < dialogs.seen().size(); ++i) {
        const auto& v = dialogs.seen()[i];
        if (v.what != QLatin1String("message"))
            continue;
        ++caixas;
        EXPECT_TRUE(v.text.contains(ConnectionLostText())) << v.text.toStdString();
    }
    EXPECT_EQ(caixas, 1);
    EXPECT_TRUE(dialogs.verify());
}

INSTANTIATE_TEST_SUITE_P(Entradas, EntradaPerdaTest, ::testing::Range(0, int(std::size(kCasos))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString nome = QString::fromLatin1(kCasos[info.param].nome);
                             nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return nome.toStdString();
                         });
