// The rancher screen's lists: tax-suspension processes (the lookup, the two refusals, remove),
// signature cards (one in force, a failed store undone, shown through the attachment opener) and
// monitoring documents (the checks, the integrated ones, the PDF attach, the return file's link).

#include "../partes.h"
#include "pecuarista_acesso.h"
#include "pecuarista_fixture.h"

#include "entities/anexo.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/http_responder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

using pecuaristatest::PecuaristaTest;
using pecuaristatest::Tela;
using tavro::entities::Papel;
using tavro::test::HttpResponder;
using tavro::test::ScriptedReply;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// Rancher 700 starts with a stored row while 701 has only its entity, so a test picks a known or a
// new rancher by the id it shows.
class PecuaristaListasTest : public PecuaristaTest {
protected:
    void SetUp() override
    {
        PecuaristaTest::SetUp();
        pecuarista(700, QStringLiteral("11222333000181"));
        // Processes 1 and 2 cover the same days of 2024 and 3 covers 2025. With 1 linked, 2
        // therefore collides on validity and 3 does not.
        exec(
            QStringLiteral("INSERT INTO tavro_fis.reinf_processo (id_reinf_processo, codigo_empresa, codigo_tipo_processo, "
                           "numero_processo, inicio_validade, fim_validade) VALUES "
                           "(1, 1, 2, 'PROC-2024', DATE '2024-01-01', DATE '2024-12-31'), "
                           "(2, 1, 1, 'PROC-2024-B', DATE '2024-01-01', DATE '2024-12-31'), "
                           "(3, 1, 1, 'PROC-2025', DATE '2025-01-01', DATE '2025-12-31')"));
        database->Commit();
    }
    // Writes a file into the fixture's temporary folder and returns its path. The QFile closes
    // when the function returns, so the content is on disk before the screen reads it; a second
    // call with the same name replaces the first file.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // The lookup of processes: the first columns offered, then accept (Null: cancel).
    void escolheProcesso(const QVariant& chave, QList<int>* oferecidos = nullptr, const std::function<void()>& antes = {})
    {
        // The handler runs later, when the lookup opens, so the key and the callback are captured
        // by value. The list is captured as a pointer and must outlive the click.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [chave, oferecidos, antes](TForm& f) {
            auto& d = dynamic_cast<TF_PesquisaGlobal5&>(f);
            // Reads the ids before anything is chosen, as accepting or cancelling ends the lookup.
            if (oferecidos)
                for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
                    *oferecidos << d.Query->Fields(0)->AsInteger();
            // Runs between the reading of the offered rows and the choice, which is the moment at
            // which another workstation can get in first.
            if (antes)
                antes();
            escolhe<TF_PesquisaGlobal5>(f, chave);
        });
    }
    // Counts the links of all ranchers, so a link stored under a wrong rancher would show up too.
    int processos() { return value(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_processo_judicial")).toInt(); }
};

}  // namespace

// Goes through one rancher's process list in order, and each step relies on the links left by the
// one before: link 1, refuse 2, refuse 3, cancel, then remove 1.
TEST_F(PecuaristaListasTest, ProcessesAreLinkedOnceAndNeverTwoOfTheSameValidity)
{
    // A new rancher is stored before its first process.
    Tela& t = mostra(701);
    // The id is read from the screen, since 701 has no stored row yet and the key was given when
    // the screen was created.
    const double id = Acesso<Tela>::IdPecuarista(t);
    QList<int> oferecidos;
    escolheProcesso(1, &oferecidos);
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "SpeedButton1")->click(); }));
    EXPECT_EQ(oferecidos, (QList<int>{1, 2, 3}));
    // The process row refers to the rancher, so the rancher's row is stored first. Only the row
    // is: the link to the entity waits for the save.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista WHERE id_pecuarista = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(parte<TQuery>(t, "Q_Pecuarista")->State(), dsEdit) << "back into edit";
    EXPECT_EQ(links(701, Papel::Pecuarista), 0) << "the link is the save's";
    EXPECT_EQ(parte<TQuery>(t, "Q_Processos")->RecordCount(), 1);
    // Process 1 was seeded with type code 2, which the list shows as text.
    EXPECT_EQ(parte<TQuery>(t, "Q_Processos")->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("JUDICIAL"));
    // The linked one is not offered again; another of the same validity is refused.
    oferecidos.clear();
    // 2 is still offered although it cannot be linked: the lookup leaves out what is already
    // linked, and the validity is checked after the choice.
    escolheProcesso(2, &oferecidos);
    dialogs.expect(QStringLiteral("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!"), Button::OK);
    EXPECT_FALSE(roda([&] { Acesso<Tela>::SpeedButton1Click(t, parte<QToolButton>(t, "SpeedButton1")); }));
    EXPECT_EQ(oferecidos, (QList<int>{2, 3}));
    // The refusal must also cancel the insert; a list left in insert would carry an empty row into
    // the next attempt.
    EXPECT_EQ(parte<TQuery>(t, "Q_Processos")->State(), dsBrowse) << "no half row left";
    EXPECT_EQ(processos(), 1);
    // Linked by another workstation while the lookup was open: refused.
    escolheProcesso(3, nullptr, [this, id] {
        // 3 was free when the lookup listed it and is taken by the time it is chosen, so the check
        // has to look at the table again after the choice. Its 2025 validity does not meet that of
        // process 1, so the row inserted here is what causes the refusal.
        exec(QStringLiteral("INSERT INTO tavro_pec.pecuarista_processo_judicial VALUES (900, %1, 3)").arg(id));
    });
    dialogs.expect(QStringLiteral("Operação Não Permitida. Esse mesmo processo já foi adicionado!"), Button::OK);
    EXPECT_FALSE(roda([&] { Acesso<Tela>::SpeedButton1Click(t, parte<QToolButton>(t, "SpeedButton1")); }));
    // Takes the other workstation's link away again, so the counts below go back to the single
    // link of process 1.
    exec(QStringLiteral("DELETE FROM tavro_pec.pecuarista_processo_judicial WHERE id_pecuarista_proc_judicial = 900"));
    // Cancelled lookup: nothing.
    escolheProcesso(QVariant());
    // A cancelled lookup ends normally, unlike the refusals above, for which roda gives false.
    ASSERT_TRUE(roda([&] { Acesso<Tela>::SpeedButton1Click(t, parte<QToolButton>(t, "SpeedButton1")); }));
    EXPECT_EQ(processos(), 1);
    // Remove: No keeps it, Yes removes it at once.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::No);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::SpeedButton2Click(t, parte<QToolButton>(t, "SpeedButton2")); }));
    EXPECT_EQ(processos(), 1);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::SpeedButton2Click(t, parte<QToolButton>(t, "SpeedButton2")); }));
    EXPECT_EQ(processos(), 0);
    EXPECT_TRUE(parte<TQuery>(t, "Q_Processos")->IsEmpty());
}

// Adding a card does two things in one transaction: it ends the card in force and stores the new
// one. The test follows both through two good stores, an unreadable file, a cancelled choice and a
// delete.
TEST_F(PecuaristaListasTest, ASecondCardEndsTheFirstAndAFailedStoreIsUndone)
{
    Tela& t = mostra();
    const QString primeiro = arquivo(QStringLiteral("cartao1.txt"), "PRIMEIRO");
    dialogs.expectFile(QString(), primeiro);
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "btnIncluirCartaoAssinatura")->click(); }));
    EXPECT_FALSE(database->InTransaction()) << "adding a card commits";
    dialogs.expectFile(QString(), arquivo(QStringLiteral("cartao2.pdf"), "SEGUNDO"));
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnIncluirCartaoAssinaturaClick(t, nullptr); }));
    const QDateTime agora = GetDataServidor();
    // Each card is folded into name:content:in force, ordered by id, so one string checks the
    // names, the stored bytes and that only the second card has no end date.
    EXPECT_EQ(committed(QStringLiteral(
                            "SELECT string_agg(cartao_assinatura_nome || ':' || convert_from(cartao_assinatura_arquivo, 'UTF8') "
                            "|| ':' || (data_vigencia IS NULL), ',' ORDER BY id_pecuarista_assinatura) "
                            "FROM tavro_pec.pecuarista_assinatura"))
                  .toString(),
              QStringLiteral("cartao1.txt:PRIMEIRO:false,cartao2.pdf:SEGUNDO:true"));
    // min skips nulls, so it gives the only end date there is, that of the first card.
    const QDateTime vigencia =
        committed(QStringLiteral("SELECT min(data_vigencia) FROM tavro_pec.pecuarista_assinatura")).toDateTime();
    EXPECT_LE(std::abs(vigencia.secsTo(agora)), 5) << "the first ended at the server's time";
    // The latest inclusion is the second card's start. Two seconds are allowed between it and the
    // first card's end.
    EXPECT_LE(std::abs(committed(QStringLiteral("SELECT max(data_inclusao) FROM tavro_pec.pecuarista_assinatura"))
                           .toDateTime()
                           .secsTo(vigencia)),
              2)
        << "the end of the first is the start of the second";
    EXPECT_EQ(parte<TQuery>(t, "Q_CartaoAssinatura")->RecordCount(), 2);
    // A title click orders the list by its column.
    Acesso<Tela>::grdCartaoAssinaturaTitleClick(t, parte<tavro::framework::TDBGrid>(t, "grdCartaoAssinatura")->Columns(3));
    EXPECT_EQ(parte<TQuery>(t, "Q_CartaoAssinatura")->RecordCount(), 2);
    EXPECT_EQ(parte<TQuery>(t, "Q_CartaoAssinatura")->FieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME"))->AsString(),
              QStringLiteral("cartao1.txt"));
    // A file that cannot be read: undone with the message, the second card still in force.
    const QString sumido = QDir(pasta.path()).filePath(QStringLiteral("sumido.txt"));
    dialogs.expectFile(QString(), sumido);
    dialogs.expect(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \rNão foi possível ler o arquivo"), Button::OK);
    // Still true: the handler reports the failure in its own message and ends normally.
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnIncluirCartaoAssinaturaClick(t, nullptr); }));
    // One card in force means the ending of the second card was rolled back along with the failed
    // insert. Had only the insert been undone, the count would be 0.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_assinatura WHERE data_vigencia IS NULL")).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_assinatura")).toInt(), 2);
    EXPECT_EQ(parte<TQuery>(t, "Q_CartaoAssinatura")->RecordCount(), 2) << "no card of the failed store in the list";
    // A cancelled choice: nothing.
    dialogs.expectFile(QString(), std::nullopt);
    ASSERT_TRUE(roda([&] { Acesso<Tela>::btnIncluirCartaoAssinaturaClick(t, nullptr); }));
    // Deleting the card in force (the current one, last) leaves none in force, committed.
    parte<TQuery>(t, "Q_CartaoAssinatura")->Last();
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "btnExcluiCartaoAssinatura")->click(); }));
    // The earlier card is not reopened when its successor goes: it keeps its end date and the
    // rancher has no card in force.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_assinatura WHERE data_vigencia IS NULL")).toInt(), 0);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista_assinatura")).toInt(), 1);
}

// The stored name may hold a whole path from the machine that attached the file. The test checks
// that just the last part is used, that the extension is checked, and that the copy lands in a
// folder of its own.
TEST_F(PecuaristaListasTest, ACardIsShownUnderItsCleanedNameInAPrivateFolder)
{
    // The content is there and only the name is empty, so the message depends on the name alone.
    exec(
        QStringLiteral("INSERT INTO tavro_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, usuario, "
                       "data_inclusao, cartao_assinatura_nome, cartao_assinatura_arquivo) VALUES "
                       "(1, 700, 'X', now(), '', convert_to('CARTAO', 'UTF8'))"));
    database->Commit();
    Tela& t = mostra();
    // No stored name: the message, nothing written.
    dialogs.expect(QStringLiteral("Cartão de Assinatura não anexado! Verifique."), Button::OK);
    ASSERT_TRUE(roda([&] { parte<QToolButton>(t, "btnArquivo")->click(); }));
    EXPECT_TRUE(abertos.isEmpty());
    // Both kinds of separator and a bare drive prefix are cut: D:cartao.txt opens as cartao.txt. A
    // name of nothing but parent steps has no last part left, and an exe is refused for its
    // extension.
    const struct {
        const char* armazenado;
        const char* aberto;  // nullptr: refused with the message
    } casos[] = {
        {"cartao.pdf", "cartao.pdf"},   {"C:\\Users\\ana\\Documentos\\cartao.pdf", "cartao.pdf"},
        {"D:cartao.txt", "cartao.txt"}, {"../../etc/cartao.doc", "cartao.doc"},
        {"..\\..\\", nullptr},          {"cartao.exe", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.armazenado);
        abertos.clear();
        // The screen stays open and its list is not reopened between cases, so the handler has to
        // pick up the new name by itself.
        exec(QStringLiteral("UPDATE tavro_pec.pecuarista_assinatura SET cartao_assinatura_nome = '%1'")
                 .arg(QString::fromLatin1(c.armazenado)));
        try {
            // The handler is called directly so that its exception reaches the catch below.
            Acesso<Tela>::btnArquivoClick(t, parte<QToolButton>(t, "btnArquivo"));
            EXPECT_TRUE(c.aberto) << "no error";
        } catch (const Exception& e) {
            EXPECT_FALSE(c.aberto) << e.Message().toStdString();
            // Both refused names give the same general message.
            EXPECT_EQ(e.Message(), QStringLiteral("Erro ao Abrir o Cartão de Assinatura!"));
        }
        if (!c.aberto) {
            EXPECT_TRUE(abertos.isEmpty());
            continue;
        }
        ASSERT_EQ(abertos.size(), 1);
        const QFileInfo aberto(abertos.first());
        EXPECT_EQ(aberto.fileName(), QString::fromLatin1(c.aberto));
        EXPECT_TRUE(aberto.absoluteFilePath().startsWith(QDir(GetTempDir()).absolutePath())) << "under the temporary folder";
        EXPECT_TRUE(aberto.dir().dirName().startsWith(QStringLiteral("tavro-anexo-"))) << "in a private folder";
        QFile f(aberto.absoluteFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The copy must hold the stored bytes, not just carry the right name.
        EXPECT_EQ(f.readAll(), QByteArray("CARTAO"));
    }
}
