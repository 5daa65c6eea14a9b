// The carrier screen's lists: the transport document's series per company and the manifest's
// series, their deletes keeping a row the other series still needs, the out-of-state series, the
// manifest switch, the insurance policies with the right, their checks and the overlap rule, the
// clearance certificates, and what a second connection sees before and after the panel commits.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "../campos_vazios.h"
#include "transportadora_fixture.h"

#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "platform/db/field.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QToolButton>

using namespace transptest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// A carrier whose transport document and manifest pass the checks before a post.
const QString kConhecimento = QStringLiteral(
    "gerar_conhecimento_transporte = 1, serie_transporte = '1', "
    "situacao_tributaria_pis_cofins = '01'");
// Like the constant above it, this is a piece of an SQL assignment list, joined to others with a
// comma. Category 31 is the one whose description the manifest switch test expects to read.
const QString kManifesto =
    QStringLiteral("mdfe_gerar = 1, rntrc = '12345678', tipo_emitente = 2, sequencial_categoria_pedido = 31");

// Midnight, because the date fields are compared and stored as whole days; any other time would
// make equal days differ.
QDateTime Dia(int a, int m, int d)
{
    return QDateTime(QDate(a, m, d), QTime(0, 0));
}

// Works on carrier 600 throughout. The tests read the lists in two ways: value sees what the panel
// has written but not yet committed, while committed reads through the second connection and sees
// just what is final.
class CarrierLists : public TransportadoraTest {
protected:
    // The series rows: company, CT-e series, MDF-e series (empty: null).
    void series(std::initializer_list<std::tuple<int, const char*, const char*>> linhas)
    {
        // Row ids count up from 1 in the order of the list, whatever the company codes are.
        int id = 1;
        for (const auto& [empresa, cte, mdfe] : linhas) {
            // An empty text becomes an SQL null and any other is put in quotes. The entry {2, "2",
            // "5"} in second place gives VALUES (2, 600, 2, '2', NULL, '5').
            auto q = [](const char* s) {
                return *s ? QStringLiteral("'%1'").arg(QString::fromLatin1(s)) : QStringLiteral("NULL");
            };
            exec(QStringLiteral("INSERT INTO tavro_ven.transportadora_cte VALUES (%1, 600, %2, %3, NULL, %4)")
                     .arg(id++)
                     .arg(empresa)
                     .arg(q(cte), q(mdfe)));
        }
        database->Commit();
    }
    // The reader is passed in so that one query serves both connections. Each row becomes
    // company:transport:manifest, as in "2:-:5". The inner coalesce calls matter: a null would
    // make the whole row's text null and string_agg would skip it. The outer one turns an empty
    // list into an empty text.
    QString linhas(const std::function<QVariant(const QString&)>& ler)
    {
        return ler(QStringLiteral("SELECT coalesce(string_agg(codigo_empresa || ':' || coalesce(serie_transporte, '-') || ':' || "
                                  "coalesce(serie_mdfe, '-'), ' ' ORDER BY codigo_empresa), '') "
                                  "FROM tavro_ven.transportadora_cte WHERE sequencial_transportadora = 600"))
            .toString();
    }
    static void grava(Tela& t)
    {
        // Changing the plate gives the save button an edit of the carrier itself to post, besides
        // whatever was changed in the lists.
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        t.B_Grava->click();
    }
};

}  // namespace

TEST_F(CarrierLists, ATransportSeriesDeleteKeepsTheRowWhileTheManifestSeriesIsThere)
{
    transportadora(600, kConhecimento);
    // Company 1 has no manifest series, so its row may be deleted. Company 2 has '5' there, so its
    // row has to survive.
    series({{1, "1", ""}, {2, "2", "5"}});
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        ASSERT_EQ(Acesso<Tela>::Series(t).Query->RecordCount(), 2);
        // absent: the row goes
        ASSERT_TRUE(Acesso<Tela>::Series(t).Query->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        // Answers are queued before the click, in the order the messages come up, since the
        // question appears while the click is still running.
        dialogs.expect(QStringLiteral("Deseja excluir a Série?"), Button::Yes);
        Acesso<Tela>::Series(t).Exclui->click();
        // present: the row stays with its transport series emptied, the company named
        ASSERT_TRUE(Acesso<Tela>::Series(t).Query->Locate(QStringLiteral("CODIGO_EMPRESA"), 2));
        dialogs.expect(QStringLiteral("Deseja excluir a Série?"), Button::Yes);
        dialogs.expect(QStringLiteral("Atenção as Séries da empresa 2 serão apenas modificadas para vazia, e não poderão ser "
                                      "excluídas,pois existe série MDFe configurada para esta mesma empresa na aba "
                                      "\"Manifesto de Documentos Fiscais\""),
                       Button::OK);
        Acesso<Tela>::Series(t).Exclui->click();
        // refused: nothing
        dialogs.expect(QStringLiteral("Deseja excluir a Série?"), Button::No);
        Acesso<Tela>::Series(t).Exclui->click();
        // Before the save the two connections differ: the panel's own already shows the deletion
        // and the emptied series, the second still has both rows as seeded. After the save below,
        // the second connection shows the same as the panel.
        EXPECT_EQ(linhas([&](const QString& s) { return value(s); }), QStringLiteral("2:-:5"));
        EXPECT_EQ(linhas([&](const QString& s) { return committed(s); }), QStringLiteral("1:1:- 2:2:5"));
        grava(t);
    }));
    EXPECT_EQ(linhas([&](const QString& s) { return committed(s); }), QStringLiteral("2:-:5"));
}

TEST_F(CarrierLists, AManifestSeriesDeleteKeepsTheRowWhileTheTransportSeriesIsThere)
{
    transportadora(600, kConhecimento + QStringLiteral(", ") + kManifesto);
    // Companies 1 and 3 have a manifest series alone, company 2 has both. Row 1 is then deleted,
    // row 2 emptied, and row 3 kept because its question is answered with No.
    series({{1, "", "7"}, {2, "2", "5"}, {3, "", "9"}});
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // The manifest's list is open because the carrier was seeded with mdfe_gerar = 1; the
        // switch test below shows it closed when that is turned off.
        ASSERT_TRUE(parte<TQuery>(t, "Q_SerieEmpresa")->Active());
        EXPECT_TRUE(parte<QToolButton>(t, "B_ExcluiSerieEmpresa")->isEnabled());
        ASSERT_TRUE(parte<TQuery>(t, "Q_SerieEmpresa")->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        dialogs.expect(QStringLiteral("Excluir o Registro?"), Button::Yes);
        parte<QToolButton>(t, "B_ExcluiSerieEmpresa")->click();
        ASSERT_TRUE(parte<TQuery>(t, "Q_SerieEmpresa")->Locate(QStringLiteral("CODIGO_EMPRESA"), 2));
        // Two messages follow one click: the question, then the notice that the row is kept. The
        // transport series '2' is the reason it stays.
        dialogs.expect(QStringLiteral("Excluir o Registro?"), Button::Yes);
        dialogs.expect(QStringLiteral("Atenção a Série MDFe da empresa 2 será apenas modificada para vazia, e não poderá ser "
                                      "excluída pois existe série configurada para esta mesma empresa na aba "
                                      "\"Conhecimento de Transporte\""),
                       Button::OK);
        parte<QToolButton>(t, "B_ExcluiSerieEmpresa")->click();
        ASSERT_TRUE(parte<TQuery>(t, "Q_SerieEmpresa")->Locate(QStringLiteral("CODIGO_EMPRESA"), 3));
        dialogs.expect(QStringLiteral("Excluir o Registro?"), Button::No);
        parte<QToolButton>(t, "B_ExcluiSerieEmpresa")->click();
        EXPECT_EQ(linhas([&](const QString& s) { return value(s); }), QStringLiteral("2:2:- 3:-:9"));
        grava(t);
    }));
    EXPECT_EQ(linhas([&](const QString& s) { return committed(s); }), QStringLiteral("2:2:- 3:-:9"));
}

TEST_F(CarrierLists, TheOutOfStateSeriesIsRequiredWhenTheCarrierUsesIt)
{
    transportadora(600,
                   kConhecimento + QStringLiteral(", utiliza_serie_tran_fora_estado = 1, serie_transporte_fora_estado = '2'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // The handler works inside the open dialog but writes through the list's query, because
        // the dialog edits that query's current row.
        dialogs.expectForm(QStringLiteral("Detalhes Configuração por Empresa"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_DetailGrid5&>(f);
            TQuery* s = Acesso<Tela>::Series(t).Query;
            // The new row already carries the carrier's key before anything is typed, which ties
            // it to carrier 600.
            EXPECT_EQ(s->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsInteger(), 600);
            s->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(2);
            s->FieldByName(QStringLiteral("SERIE_TRANSPORTE"))->SetAsString(QStringLiteral("3"));
            dialogs.expect(QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!"), Button::OK);
            d.B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            // A series of '0' counts as not filled in, just like the null tried first. Both
            // refused saves leave the dialog open with the typed values, so the next attempt needs
            // this one field alone.
            s->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO"))->SetAsString(QStringLiteral("0"));
            dialogs.expect(QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!"), Button::OK);
            d.B_Grava->click();
            s->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO"))->SetAsString(QStringLiteral("4"));
            // With '4' the save passes and closes the dialog, which lets the click on the add
            // button return and the row be read as "3/4".
            d.B_Grava->click();
        });
        Acesso<Tela>::Series(t).Adiciona->click();
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT serie_transporte || '/' || serie_transporte_fora_estado FROM tavro_ven.transportadora_cte "
                            "WHERE codigo_empresa = 2"))
                      .toString(),
                  QStringLiteral("3/4"));
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierLists, TheManifestSwitchClearsItsFieldsAndTheRntrcUnlessTheDocumentNeedsIt)
{
    // The same steps run without and with the transport document, because the RNTRC is shared by
    // the two and its fate depends on whether the document is in use.
    for (bool conhecimento : {false, true}) {
        SCOPED_TRACE(conhecimento);
        transportadora(600, kManifesto + QStringLiteral(", gera_mdfe_automatico = 1") +
                                (conhecimento ? QStringLiteral(", ") + kConhecimento : QString()));
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "edtRntrcManifesto")->isEnabled());
            EXPECT_EQ(campo(t, "DESCRICAO_CATEGORIA_PEDIDO"), QStringLiteral("VENDA COM MDFE"));
            // The seed has the switch on, so this click turns it off. It also puts the carrier
            // into edit, since the fields are emptied at once and not at the save.
            parte<QCheckBox>(t, "cbxGerarManifesto")->click();
            EXPECT_TRUE(t.EmEdicao());
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "edtRntrcManifesto")->isEnabled());
            EXPECT_FALSE(parte<QToolButton>(t, "B_IncluiSerieEmpresa")->isEnabled());
            EXPECT_FALSE(parte<TQuery>(t, "Q_SerieEmpresa")->Active());
            // Switching off sets three of the fields to 0, while the category becomes empty, so
            // its comparison is with an empty text.
            for (const auto& [c, v] : {std::pair{"MDFE_GERAR", "0"}, std::pair{"TIPO_EMITENTE", "0"},
                                       std::pair{"SEQUENCIAL_CATEGORIA_PEDIDO", ""}, std::pair{"GERA_MDFE_AUTOMATICO", "0"}})
                EXPECT_EQ(campo(t, c), QString::fromLatin1(v)) << c;
            // The number survives when the transport document is generated, as it is needed there
            // too; otherwise it is cleared along with the manifest's fields.
            EXPECT_EQ(campo(t, "RNTRC"), conhecimento ? QStringLiteral("12345678") : QString());
            // The second click turns the switch on again: the field is enabled and the list
            // reopened.
            parte<QCheckBox>(t, "cbxGerarManifesto")->click();
            EXPECT_EQ(campo(t, "MDFE_GERAR"), QStringLiteral("1"));
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "edtRntrcManifesto")->isEnabled());
            EXPECT_TRUE(parte<TQuery>(t, "Q_SerieEmpresa")->Active());
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        // The relationship rows go before the carriers they refer to. Both are removed so that the
        // next pass can insert carrier 600 again under the same id.
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

TEST_F(CarrierLists, WithoutTheRightThePoliciesAreOnlyShown)
{
    // The right is taken away before the screen is opened.
    flagsUsuario(QStringLiteral("permite_alterar_dados_seguro = 0"));
    transportadora(600, kConhecimento);
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora, "
        "id_seguradora, numero_apolice, data_contrato, data_validade) VALUES (1, 600, 5, 'AP-1', DATE '2026-01-01', "
        "DATE '2026-12-31')"));
    database->Commit();
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(Acesso<Tela>::Seguros(t).Query->RecordCount(), 1);
        // Each of the three buttons has to answer with the warning by itself; the trace names the
        // button when one does not.
        for (QToolButton* b :
             {Acesso<Tela>::Seguros(t).Adiciona, Acesso<Tela>::Seguros(t).Modifica, Acesso<Tela>::Seguros(t).Exclui}) {
            SCOPED_TRACE(b->objectName().toStdString());
            dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), Button::OK);
            b->click();
            EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
        }
        // nor through the list's data
        Acesso<Tela>::Seguros(t).Query->Edit();
        // Entering edit and setting the field are let through, and the refusal comes at the post.
        // This shows that the rule sits on the data as well as on the buttons.
        Acesso<Tela>::Seguros(t).Query->FieldByName(QStringLiteral("NUMERO_APOLICE"))->SetAsString(QStringLiteral("AP-2"));
        dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), Button::OK);
        EXPECT_FALSE(roda([&] { Acesso<Tela>::Seguros(t).Query->Post(); }));
        // The refused post leaves the row in edit with 'AP-2' in it; cancelling puts the old
        // number back before the screen closes.
        Acesso<Tela>::Seguros(t).Query->Cancel();
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT numero_apolice FROM tavro_ven.transportadora_seguro")).toString(),
              QStringLiteral("AP-1"));
}

TEST_F(CarrierLists, APolicysChecksInTheirOrderAndItsStamp)
{
    transportadora(600, kConhecimento);
    // With the sequence set to 40 the next value is 41, so the new policy's id is known in
    // advance.
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_transportadora_seguro', 40)"));
    database->Commit();
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Detalhes Transportadora Seguro"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_DetailGrid5&>(f);
            TQuery* s = Acesso<Tela>::Seguros(t).Query;
            auto c = [s](const char* n) { return s->FieldByName(QString::fromLatin1(n)); };
            EXPECT_EQ(c("ID_TRANSPORTADORA_SEGURO")->AsInteger(), 41);
            // Today is taken from the server, as the defaults are, so a differing clock on the
            // test machine does not matter.
            const QDateTime hoje(GetDataServidor().date(), QTime(0, 0));
            EXPECT_EQ(c("DATA_CONTRATO")->AsDateTime(), hoje);
            EXPECT_EQ(c("DATA_VALIDADE")->AsDateTime(), hoje);
            // A case is a change to the row and the message that the next save must bring. The
            // changes add up: each mends what the case before it complained about and so lets the
            // following check be reached.
            struct Caso {
                std::function<void()> muda;
                const char* mensagem;
            };
            // The first case changes nothing and the second sets insurer 0, which counts as none.
            // In the last case the contract of 10 January is a day later than the validity of 9
            // January.
            const Caso casos[] = {
                {[] {}, "ATENÇÃO! É necessário informar a Seguradora, por favor verifique."},
                {[&] { c("ID_SEGURADORA")->SetAsInteger(0); },
                 "ATENÇÃO! É necessário informar a Seguradora, por favor verifique."},
                {[&] { c("ID_SEGURADORA")->SetAsInteger(5); },
                 "ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique."},
                {[&] {
                     c("NUMERO_APOLICE")->SetAsString(QStringLiteral("AP-9"));
                     c("DATA_CONTRATO")->Clear();
                 },
                 "ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique."},
                {[&] {
                     c("DATA_CONTRATO")->SetAsDateTime(Dia(2026, 1, 10));
                     c("DATA_VALIDADE")->Clear();
                 },
                 "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."},
                {[&] { c("DATA_VALIDADE")->SetAsDateTime(Dia(2026, 1, 9)); },
                 "ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique."},
            };
            for (const Caso& k : casos) {
                SCOPED_TRACE(k.mensagem);
                k.muda();
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
                d.B_Grava->click();
                EXPECT_TRUE(f.isVisible());
            }
            // Contract and validity on the same day, 10 January, are accepted: the contract date
            // must not be later, but may be equal.
            c("DATA_VALIDADE")->SetAsDateTime(Dia(2026, 1, 10));
            d.B_Grava->click();
        });
        Acesso<Tela>::Seguros(t).Adiciona->click();
        // The creating user and the creation time were not typed in the dialog, so finding them in
        // the row shows that the save stamps it.
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT id_seguradora || '/' || numero_apolice || '/' || usuario_criacao || '/' || "
                      "(data_criacao IS NOT NULL) FROM tavro_ven.transportadora_seguro WHERE id_transportadora_seguro = 41"))
                .toString(),
            QStringLiteral("5/AP-9/%1/true").arg(GetUsuario()));
        // the row dialog's save commits the open transaction (the detail dialogs' own save)
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora_seguro")).toInt(), 1);
        grava(t);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora_seguro")).toInt(), 1);
}

TEST_F(CarrierLists, NoOtherPolicyOfTheInsurerMayBeValidAsLongOrLonger)
{
    struct Caso {
        const char* nome;
        int linha;  // 0: a new policy
        int seguradora;
        QDateTime validade;  // invalid: unchanged
        bool aceita;
    };
    // Policies 1 and 3 belong to insurer 5 and end on 2026-12-31 and 2026-03-31; policy 2 belongs
    // to insurer 6 and ends on 2026-06-30. A new one for insurer 5 must therefore end after
    // 2026-12-31. Policy 1 may be cut to 2026-09-30, since it is not compared with itself and
    // policy 3 ends earlier. Policy 3 passes although policy 1 lasts longer, because neither its
    // insurer nor its validity changes.
    const Caso casos[] = {
        {"new, same insurer, ends earlier", 0, 5, Dia(2026, 10, 1), false},
        {"new, same insurer, ends the same day", 0, 5, Dia(2026, 12, 31), false},
        {"new, same insurer, ends later", 0, 5, Dia(2027, 3, 1), true},
        {"new, other insurer", 0, 6, Dia(2026, 10, 1), true},
        {"own policy shortened", 1, 5, Dia(2026, 9, 30), true},
        {"moved to the insurer with a longer policy", 2, 5, QDateTime(), false},
        {"insurer and validity unchanged", 3, 5, QDateTime(), true},
    };
    transportadora(600, kConhecimento);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case leaves its row changed or added, so the three policies are rebuilt
        // before each case, and the screen is opened again to read them.
        exec(
            QStringLiteral("DELETE FROM tavro_ven.transportadora_seguro; "
                           "INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora, "
                           "id_seguradora, numero_apolice, data_contrato, data_validade) VALUES "
                           "(1, 600, 5, 'AP-1', DATE '2026-01-01', DATE '2026-12-31'), "
                           "(2, 600, 6, 'AP-2', DATE '2026-01-01', DATE '2026-06-30'), "
                           "(3, 600, 5, 'AP-3', DATE '2025-01-01', DATE '2026-03-31'); "
                           "SELECT setval('tavro_ven.sq_transportadora_seguro', 10)"));
        database->Commit();
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            // The list's query is used directly, without the dialog, so the rule is tested where
            // the row is posted.
            TQuery* s = Acesso<Tela>::Seguros(t).Query;
            if (c.linha == 0) {
                s->Append();
                s->FieldByName(QStringLiteral("NUMERO_APOLICE"))->SetAsString(QStringLiteral("AP-NOVA"));
                s->FieldByName(QStringLiteral("DATA_CONTRATO"))->SetAsDateTime(Dia(2026, 1, 1));
            } else {
                ASSERT_TRUE(s->Locate(QStringLiteral("ID_TRANSPORTADORA_SEGURO"), c.linha));
                s->Edit();
                s->FieldByName(QStringLiteral("NUMERO_APOLICE"))->SetAsString(QStringLiteral("AP-MUDOU"));
            }
            // The insurer is set in every case, even to the value it already has. For policy 3
            // this shows that setting the same insurer again does not count as a change.
            s->FieldByName(QStringLiteral("ID_SEGURADORA"))->SetAsInteger(c.seguradora);
            if (c.validade.isValid())
                s->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(c.validade);
            if (!c.aceita)
                dialogs.expect(
                    QStringLiteral("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "),
                    Button::OK);
            // The post succeeds exactly when the case is to be accepted. A refused row is still
            // being edited afterwards and has to be cancelled before the screen is left.
            EXPECT_EQ(roda([&] { s->Post(); }), c.aceita);
            if (!c.aceita)
                s->Cancel();
        }));
    }
}

TEST_F(CarrierLists, ACertificatesChecksItsDefaultAndTheCommit)
{
    transportadora(600, kConhecimento);
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_transportadora_cnd', 10)"));
    database->Commit();
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [&](TForm& f) {
            auto& d = dynamic_cast<TF_DetailGrid5&>(f);
            TQuery* s = Acesso<Tela>::CNDs(t).Query;
            EXPECT_EQ(s->FieldByName(QStringLiteral("ID_TRANSPORTADORA_CND"))->AsInteger(), 11);
            // A new certificate is proposed as valid for 30 days from the server's date.
            EXPECT_EQ(s->FieldByName(QStringLiteral("DATA_VALIDADE"))->AsDateTime(),
                      QDateTime(GetDataServidor().date().addDays(30), QTime(0, 0)));
            struct Caso {
                const char* campo;
                QVariant valor;
                const char* mensagem;
            };
            // A number made of blanks counts as empty. The values stay in the row from case to
            // case, so the checks are met in the order number, protocol, validity.
            const Caso casos[] = {
                {"NUMERO", QStringLiteral("  "), "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."},
                {"NUMERO", QStringLiteral("N-1"), "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."},
                {"PROTOCOLO", QStringLiteral("PR-1"), "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."},
            };
            // The proposed date would satisfy the last check, so it is cleared first to let that
            // message appear.
            s->FieldByName(QStringLiteral("DATA_VALIDADE"))->Clear();
            for (const Caso& k : casos) {
                s->FieldByName(QString::fromLatin1(k.campo))->SetValue(k.valor);
                dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
                d.B_Grava->click();
                EXPECT_TRUE(f.isVisible());
            }
            s->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(Dia(2026, 3, 1));
            d.B_Grava->click();
        });
        Acesso<Tela>::CNDs(t).Adiciona->click();
        EXPECT_EQ(
            value(
                QStringLiteral(
                    "SELECT numero || '/' || protocolo || '/' || to_char(data_validade, 'YYYY-MM-DD') FROM tavro_ven.transportadora_cnd"))
                .toString(),
            QStringLiteral("N-1/PR-1/2026-03-01"));
        // The certificate is already visible to the second connection before the screen's own
        // save, because the dialog's save commits.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora_cnd")).toInt(), 1);
        // Answering No leaves the certificate in place, which the last check after the save
        // confirms.
        dialogs.expect(QStringLiteral("Deseja excluir o CND?"), Button::No);
        Acesso<Tela>::CNDs(t).Exclui->click();
        grava(t);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT numero FROM tavro_ven.transportadora_cnd")).toString(), QStringLiteral("N-1"));
}

TEST_F(CarrierLists, TheSeriesAndPolicyDialogsAskOnLeavingOnlyAfterAChange)
{
    // the carrier uses no out-of-state series: the series dialog clears it on show
    transportadora(600, kConhecimento);
    series({{1, "1", ""}});
    exec(
        QStringLiteral("INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora, "
                       "id_seguradora, nome_seguradora, numero_apolice, data_contrato, data_validade) VALUES "
                       "(1, 600, 5, 'SEGURADORA CINCO', 'AP-1', DATE '2026-01-01', DATE '2026-12-31')"));
    database->Commit();
    const QString serie = QStringLiteral("Detalhes Configuração por Empresa");
    const QString seguro = QStringLiteral("Detalhes Transportadora Seguro");
    struct Caso {
        const char* nome;
        bool novo;
        bool seguro;
        const char* campo;  // typed before leaving; none: untouched
        QVariant valor;
    };
    // The first four cases touch nothing and must close without a question, even for a new row
    // that already holds proposed values. The other four type one value and must be asked.
    const Caso casos[] = {
        {"new series untouched", true, false, nullptr, {}},
        {"series untouched", false, false, nullptr, {}},
        {"new policy untouched", true, true, nullptr, {}},
        {"policy untouched", false, true, nullptr, {}},
        {"new series with a company", true, false, "CODIGO_EMPRESA", 2},
        {"series changed", false, false, "SERIE_TRANSPORTE", QStringLiteral("9")},
        {"new policy with a number", true, true, "NUMERO_APOLICE", QStringLiteral("AP-9")},
        {"policy changed", false, true, "NUMERO_APOLICE", QStringLiteral("AP-2")},
    };
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // The list and the button are chosen by the case's two flags: policy or series, new or
            // existing.
            TQuery* lista = c.seguro ? Acesso<Tela>::Seguros(t).Query : Acesso<Tela>::Series(t).Query;
            QToolButton* botao = c.seguro ? (c.novo ? Acesso<Tela>::Seguros(t).Adiciona : Acesso<Tela>::Seguros(t).Modifica)
                                          : (c.novo ? Acesso<Tela>::Series(t).Adiciona : Acesso<Tela>::Series(t).Modifica);
            dialogs.expectForm(c.seguro ? seguro : serie, [&](TForm& f) {
                if (c.campo) {
                    // The row is already in insert or edit when the dialog is shown, so the value
                    // can be set straight away. Answering No to the question then throws it away.
                    lista->FieldByName(QString::fromLatin1(c.campo))->SetValue(c.valor);
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::No);
                }
                dynamic_cast<TF_DetailGrid5&>(f).B_Sair->click();
                EXPECT_FALSE(f.isVisible());
            });
            botao->click();
            // Checked after each case, so that a question which did not come is reported under
            // that case's name and not under a later one.
            EXPECT_TRUE(dialogs.verify());
            // Leaving must also take the list out of insert or edit; a row still open would carry
            // over into the next case.
            EXPECT_EQ(lista->State(), dsBrowse);
        }
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
    // nothing written
    EXPECT_EQ(linhas([&](const QString& s) { return committed(s); }), QStringLiteral("1:1:-"));
    EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(numero_apolice, ' ') FROM tavro_ven.transportadora_seguro")).toString(),
              QStringLiteral("AP-1"));
}

TEST_F(CarrierLists, TheDialogsCodedFieldsEmptied)
{
    using campostest::Limpa;
    using campostest::Mantem;
    transportadora(600, kConhecimento);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // A dialog's title, the button that opens it and the coded fields to empty in it. The
        // buttons belong to the open screen, so the table is built inside the lambda.
        struct Dialogo {
            const char* titulo;
            QToolButton* botao;
            std::initializer_list<campostest::TLinhaVazio> linhas;
        };
        const Dialogo dialogos[] = {
            // An insurer code of 0 or none does nothing.
            {"Detalhes Transportadora Seguro",
             Acesso<Tela>::Seguros(t).Adiciona,
             {{"edtSeguradora", "ID_SEGURADORA", "NOME_SEGURADORA", Mantem}}},
            // The company's name is looked up by the code, none for an empty one.
            {"Detalhes Configuração por Empresa",
             Acesso<Tela>::Series(t).Adiciona,
             {{"edtEmpresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL", Limpa}}},
        };
        // Each dialog is opened for a new row and its code field is emptied. The insurer's name
        // has to stay as it was, while the company's name has to go with its code.
        for (const Dialogo& d : dialogos)
            campostest::EsvaziaNoDialogo(dialogs, QString::fromUtf8(d.titulo), d.botao, d.linhas);
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
    // Sums the carrier's policies and series, so a single 0 shows that neither dialog left a row
    // behind.
    EXPECT_EQ(
        committed(QStringLiteral(
                      "SELECT (SELECT count(*) FROM tavro_ven.transportadora_seguro WHERE sequencial_transportadora = 600) + "
                      "(SELECT count(*) FROM tavro_ven.transportadora_cte WHERE sequencial_transportadora = 600)"))
            .toInt(),
        0);
}

TEST_F(CarrierLists, AnEmptiedManifestCategoryShowsNone)
{
    transportadora(600, kConhecimento + QStringLiteral(", ") + kManifesto);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // The carrier starts with category 31. Emptying its code clears the description, and the
        // screen shows the text for no category in its place.
        EXPECT_EQ(campostest::Esvazia(
                      t, {"edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO", campostest::Limpa}),
                  QStringLiteral("<Nenhuma>"));
        EXPECT_TRUE(dialogs.verify()) << "no message for an empty category";
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}
