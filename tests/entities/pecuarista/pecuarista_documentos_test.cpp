// The rancher's monitoring documents: the checks before a post as a table, a document the service
// knows (edit refused, removal hides it), the document dialog with its PDF attach, and the return
// file's link: fetched only from an http(s) address and opened only after a success.

#include "../partes.h"
#include "pecuarista_acesso.h"
#include "pecuarista_fixture.h"

#include "entities/anexo.h"
#include "entities/kit/lista.h"
#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/http_responder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

using pecuaristatest::PecuaristaTest;
using pecuaristatest::Tela;
using tavro::test::HttpResponder;
using tavro::test::ScriptedReply;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class PecuaristaDocumentosTest : public PecuaristaTest {
protected:
    void SetUp() override
    {
        PecuaristaTest::SetUp();
        pecuarista(700, QStringLiteral("11222333000181"));
        exec(QStringLiteral(
            "INSERT INTO tavro_pec.pecuarista_documentos (id_pecuarista_documentos, id_pecuarista, descricao, "
            "tipo, resultado, data_emissao_certidao, excluido, nome_arquivo, id_integracao, url_retorno_niceplanet) VALUES "
            "(50, 700, 'CERTIDAO JUNHO', 1, 1, TIMESTAMP '2024-06-03 08:00', 0, NULL, 0, NULL), "
            "(51, 700, 'CERTIDAO OCULTA', 1, 1, TIMESTAMP '2024-07-01 09:00', 1, NULL, 77, NULL), "
            "(52, 700, 'CAR INTEGRADO', 2, NULL, NULL, 0, '../retorno.pdf', 78, NULL)"));
        database->Commit();
    }
    static bool vaiPara(Tela& t, int id)
    {
        return parte<TQuery>(t, "Q_Documentos")->Locate(QStringLiteral("ID_PECUARISTA_DOCUMENTOS"), id);
    }
    QVariant documento(int id, const char* coluna)
    {
        return value(QStringLiteral("SELECT %1 FROM tavro_pec.pecuarista_documentos WHERE id_pecuarista_documentos = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(id));
    }
};

}  // namespace

TEST_F(PecuaristaDocumentosTest, TheDocumentChecksRefuseWithTheirTexts)
{
    Tela& t = mostra();
    EXPECT_EQ(parte<TQuery>(t, "Q_Documentos")->RecordCount(), 2) << "the hidden one is not listed";
    const QString validade = QStringLiteral("Informe a Data de Validade! ");
    const QString repetida = QStringLiteral(
        "Não é possível inserir este documento, pois já existe outro documento com a mesma data "
        "de emissão certidão! ");
    const QDateTime dia(QDate(2024, 6, 3), QTime(17, 45));
    const struct {
        const char* caso;
        int tipo;
        QVariant validade, resultado, emissao;
        QString recusa;
    } casos[] = {
        {"type 2 without validity", 2, {}, {}, {}, validade},
        {"type 4 without validity", 4, {}, {}, {}, validade},
        {"type 2 with validity", 2, QDateTime(QDate(2026, 1, 31), QTime()), {}, {}, {}},
        {"type 1 without emission", 1, {}, 1, {}, QStringLiteral("Informe a Data de Emissão Certidão! ")},
        {"type 1 without result", 1, {}, {}, dia, QStringLiteral("Informe o Resultado! ")},
        {"type 1 same day, another hour", 1, {}, 1, dia, repetida},
        {"type 1 the day of a hidden one", 1, {}, 2, QDateTime(QDate(2024, 7, 1), QTime(15, 0)), {}},
        {"type 3 without anything", 3, {}, {}, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int antes = value(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_documentos")).toInt();
        parte<TQuery>(t, "Q_Documentos")->Insert();
        auto define = [&](const char* nome, const QVariant& v) {
            parte<TQuery>(t, "Q_Documentos")->FieldByName(QString::fromLatin1(nome))->SetValue(v);
        };
        define("DESCRICAO", QString::fromLatin1(c.caso));
        define("TIPO", c.tipo);
        define("DATA_VALIDADE", c.validade);
        define("RESULTADO", c.resultado);
        define("DATA_EMISSAO_CERTIDAO", c.emissao);
        if (!c.recusa.isEmpty())
            dialogs.expect(c.recusa, Button::OK);
        EXPECT_EQ(roda([&] { parte<TQuery>(t, "Q_Documentos")->Post(); }), c.recusa.isEmpty());
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_documentos")).toInt(),
                  antes + (c.recusa.isEmpty() ? 1 : 0))
            << "a posted document is written at once";
        if (!c.recusa.isEmpty())
            parte<TQuery>(t, "Q_Documentos")->Cancel();
    }
}

TEST_F(PecuaristaDocumentosTest, ADocumentTheServiceKnowsIsNeverEditedAndOnlyHidden)
{
    Tela& t = mostra();
    ASSERT_TRUE(vaiPara(t, 52));
    dialogs.expect(QStringLiteral("Já foi integrado a NicePlanet"), Button::OK);
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "btnAlterarDocumentos")->click(); }));
    EXPECT_TRUE(dialogs.verify()) << "no dialog opened";
    ASSERT_TRUE(vaiPara(t, 52));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::No);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnExcluirDocumentoClick(t, nullptr); }));
    EXPECT_EQ(documento(52, "excluido").toInt(), 0);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnExcluirDocumentoClick(t, nullptr); }));
    EXPECT_EQ(documento(52, "excluido").toInt(), 1) << "hidden, kept";
    EXPECT_FALSE(vaiPara(t, 52)) << "gone from the list";
    ASSERT_TRUE(vaiPara(t, 50));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnExcluirDocumentoClick(t, nullptr); }));
    EXPECT_TRUE(documento(50, "excluido").isNull()) << "a document the service does not know is deleted";
    EXPECT_TRUE(parte<TQuery>(t, "Q_Documentos")->IsEmpty());
}

TEST_F(PecuaristaDocumentosTest, TheDialogStoresADocumentWithItsPdfAndCommits)
{
    Tela& t = mostra();
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("laudo.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 laudo");
    }
    dialogs.expectForm(QStringLiteral("Documentos Pecuarista"), [&](TForm& f) {
        auto* d = qobject_cast<TDetailGridBase*>(&f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->MainTable, parte<TQuery>(t, "Q_Documentos"));
        EXPECT_EQ(d->findChild<tavro::ui::TDBLookupComboBox*>(QStringLiteral("cbTipo"))->count(), 4);
        d->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("LICENCA"));
        d->MainTable->FieldByName(QStringLiteral("TIPO"))->SetAsInteger(4);
        d->MainTable->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(QDateTime(QDate(2027, 3, 1), QTime()));
        auto* anexa = d->findChild<QToolButton*>(QStringLiteral("btnArquivo"));
        dialogs.expectFile(QStringLiteral("Arquivos pdf"), std::nullopt);  // cancelled
        anexa->click();
        dialogs.expectFile(QStringLiteral("Arquivos pdf"), QDir(pasta.path()).filePath(QStringLiteral("nao_existe.pdf")));
        anexa->click();
        EXPECT_EQ(d->MainTable->State(), dsInsert) << "nothing done for a cancelled or missing file";
        dialogs.expectFile(QStringLiteral("Arquivos pdf"), pdf);
        anexa->click();
        EXPECT_EQ(d->MainTable->State(), dsEdit);
        EXPECT_EQ(d->MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(), QStringLiteral("laudo.pdf"));
        d->B_Grava->click();
    });
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "btnInserirDocumento")->click(); }));
    EXPECT_FALSE(database->InTransaction()) << "the dialog's save commits";
    EXPECT_EQ(committed(QStringLiteral("SELECT descricao || ':' || nome_arquivo || ':' || convert_from(arquivo, 'UTF8') FROM "
                                       "tavro_pec.pecuarista_documentos WHERE tipo = 4"))
                  .toString(),
              QStringLiteral("LICENCA:laudo.pdf:%PDF-1.4 laudo"));
    EXPECT_EQ(parte<TQuery>(t, "Q_Documentos")->RecordCount(), 3);
}

TEST_F(PecuaristaDocumentosTest, TheReturnFileIsFetchedOnlyFromTheWebAndOpenedAfterASuccess)
{
    HttpResponder servidor;
    ASSERT_TRUE(servidor.Listen());
    qputenv("TAVRO_SOAP_RECEIVE_TIMEOUT", "300");
    qputenv("TAVRO_SOAP_CALL_TIMEOUT", "1000");
    tavro::forgetSettingsForTests();
    const QString endereco = servidor.BaseUrl() + QStringLiteral("/documentos/78/retorno.pdf");
    const QString host = QStringLiteral("127.0.0.1:%1").arg(servidor.Port());
    const struct {
        const char* caso;
        QString url;
        std::optional<ScriptedReply> resposta;
        QString erro;  // the start of the error; empty: opened
    } casos[] = {
        {"another protocol", QStringLiteral("ftp://retorno.example/78.pdf"), std::nullopt,
         QStringLiteral("Falha ao chamar arquivo de retorno NicePlanet em retorno.example")},
        {"a local path", QStringLiteral("C:\\temp\\78.pdf"), std::nullopt,
         QStringLiteral("Falha ao chamar arquivo de retorno NicePlanet")},
        {"not found", endereco, ScriptedReply{404, "Not Found", {}, "nada"},
         QStringLiteral("Falha ao chamar arquivo de retorno NicePlanet em %1: resposta HTTP 404").arg(host)},
        {"no answer", endereco,
         [] {
             ScriptedReply r;
             r.silence = true;
             return r;
         }(),
         QStringLiteral("Falha ao chamar arquivo de retorno NicePlanet em %1").arg(host)},
        {"success", endereco, ScriptedReply{200, "OK", {}, "%PDF retorno"}, QString()},
    };
    Tela& t = mostra();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        abertos.clear();
        exec(QStringLiteral(
                 "UPDATE tavro_pec.pecuarista_documentos SET url_retorno_niceplanet = '%1' WHERE id_pecuarista_documentos = 52")
                 .arg(c.url));
        tavro::entities::AbreLista(parte<TQuery>(t, "Q_Documentos"), "ID_PECUARISTA", 700);
        ASSERT_TRUE(vaiPara(t, 52));
        if (c.resposta)
            servidor.Enqueue(*c.resposta);
        if (!c.erro.isEmpty()) {
            try {
                Acesso<Tela>::grdDocumentosDBTableView1Column5PropertiesChange(t, parte<tavro::ui::TDBGrid>(t, "grdDocumentos"));
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().startsWith(c.erro)) << e.Message().toStdString();
            }
            EXPECT_TRUE(abertos.isEmpty());
            continue;
        }
        // A single click on the link cell.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        QApplication::processEvents();
        tavro::ui::TDBGrid* g = parte<tavro::ui::TDBGrid>(t, "grdDocumentos");
        int linha = -1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->RowValue(i, QStringLiteral("ID_PECUARISTA_DOCUMENTOS")).toInt() == 52)
                linha = i;
        ASSERT_GE(linha, 0);
        const int coluna = g->ColumnByField(QStringLiteral("URL_RETORNO_NICEPLANET"))->Index();
        g->scrollTo(g->model()->index(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(QFileInfo(abertos.first()).fileName(), QStringLiteral("retorno.pdf")) << "the cleaned name";
        QFile f(abertos.first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("%PDF retorno"));
        EXPECT_EQ(servidor.requests.size(), 3);
    }
    qunsetenv("TAVRO_SOAP_RECEIVE_TIMEOUT");
    qunsetenv("TAVRO_SOAP_CALL_TIMEOUT");
    tavro::forgetSettingsForTests();
}
