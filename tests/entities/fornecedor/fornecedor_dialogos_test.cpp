// The supplier's group-add dialog (one group, a whole family, everything; the lookups without what
// is linked; a failing include) and the bank-account dialog (the payee switch, the payee's copy,
// an unknown or inactive payee, the document's caption and mask by person kind).

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"

#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace fornecedortest;
using tavro::ui::TEdit;

namespace {

// Drives two supplier dialogs through the real screen, with the answer to each modal window queued
// before the click that opens it. A test seeds and commits rows, opens the entity, and hands
// abreFornecedor a lambda that picks a tab and registers a form handler; the click on the add
// button then runs that handler inside the dialog. Handlers queue their own nested messages and
// lookups in the same way, and dialogs.verify() follows once the click returns. Results are
// checked twice, on the screen's query and then in the table after the screen has been left.
class FornecedorDialogosTest : public FornecedorTest {
protected:
    // The base set-up goes first because it seeds the banks and entity 500 that these tests build
    // on. The commit ends the seeding transaction, so a later rollback cannot take the families
    // and groups away.
    void SetUp() override
    {
        FornecedorTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.familia (codigo_familia, nome) VALUES (1, 'BOVINOS'), (2, 'SUINOS'), (3, 'AVES')"));
        // Group 21 is the single inactive row. It gives family 2 one group that may be offered and
        // one that may not, so including the family or everything has to yield 2/20 without 2/21.
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES (1, 10, 'CARCACA', 1), "
            "(1, 11, 'MIUDOS', 1), (2, 20, 'PERNIL', 1), (2, 21, 'VELHO', 0), (3, 30, 'FRANGO', 1)"));
        database->Commit();
    }
    // Flattens the links of supplier 500 into one string, such as "1/10 1/11", so a whole set is
    // compared in a single expectation. The ORDER BY inside the aggregate makes the text
    // independent of insertion order, and coalesce turns the NULL that string_agg gives for no
    // rows into an empty string.
    QString grupos()
    {
        return value(
                   QStringLiteral(
                       "SELECT coalesce(string_agg(codigo_familia || '/' || codigo_grupo, ' ' ORDER BY codigo_familia, codigo_grupo), '') "
                       "FROM tavro_mat.grupo_fornecedor WHERE codigo_fornecedor = 500"))
            .toString();
    }
    static TEdit* caixa(TForm& f, const char* nome) { return f.findChild<TEdit*>(QString::fromLatin1(nome)); }
    // The name must be the label's exact object name, since the result of the search is used
    // directly.
    static QString rotulo(TForm& f, const char* nome) { return f.findChild<QLabel*>(QString::fromLatin1(nome))->text(); }
    static QToolButton* botao(TForm& f, const char* nome) { return f.findChild<QToolButton*>(QString::fromLatin1(nome)); }
    // A value typed into an edit and left, as the clerk does.
    static void digita(TForm& f, const char* nome, const QString& texto)
    {
        // Setting the text does not leave the edit, so the exit handler is called by hand; the
        // captions and the enabled state checked afterwards depend on it. The handler is tested
        // first because an edit may have none assigned.
        TEdit* e = caixa(f, nome);
        e->setText(texto);
        if (e->OnExit)
            e->OnExit(e);
    }
};

}  // namespace

TEST_F(FornecedorDialogosTest, TheGroupAddIncludesOneGroupAWholeFamilyOrEverything)
{
    // One row is one run of the dialog: what is typed, the question with its answer, and the links
    // expected afterwards in the format of grupos().
    struct Caso {
        const char* nome;
        QString familia, grupo;
        QString pergunta;  // empty: none asked
        Button resposta;
        QString depois;
    };
    // Every case starts from the single link 1/10. "tudo sim" therefore also shows that a group
    // already linked is neither duplicated nor an error: 1/10 stays once and 1/11, 2/20 and 3/30
    // join it. The two "nao" cases must end exactly where they began.
    const Caso casos[] = {
        {"um grupo", QStringLiteral("1"), QStringLiteral("11"), QString(), Button::OK, QStringLiteral("1/10 1/11")},
        {"familia sim", QStringLiteral("2"), QStringLiteral("0"),
         QStringLiteral("Deseja incluir todos os registros da familia \"SUINOS\" ?"), Button::Yes, QStringLiteral("1/10 2/20")},
        {"familia nao", QStringLiteral("2"), QStringLiteral("0"),
         QStringLiteral("Deseja incluir todos os registros da familia \"SUINOS\" ?"), Button::No, QStringLiteral("1/10")},
        {"tudo sim", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Deseja incluir todas as familias e grupos ?"),
         Button::Yes, QStringLiteral("1/10 1/11 2/20 3/30")},
        {"tudo nao", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Deseja incluir todas as familias e grupos ?"),
         Button::No, QStringLiteral("1/10")},
    };
    fornecedor(500);
    database->Commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A case that includes groups leaves them in the table, so the links are reset and
        // committed before the screen opens and loads its list.
        exec(QStringLiteral("DELETE FROM tavro_mat.grupo_fornecedor"));
        exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor VALUES (500, 1, 10)"));
        database->Commit();
        abre(500);
        ASSERT_TRUE(abreFornecedor([&](Tela& t) {
            mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
            // Registered before the button is clicked, because the dialog runs inside that click.
            // The captures by reference stay valid as the handler ends before the click returns.
            dialogs.expectForm(QStringLiteral("Família / Grupo"), [&](TForm& f) {
                EXPECT_FALSE(caixa(f, "edtGrupo")->isEnabled()) << "the group waits for a family";
                EXPECT_FALSE(botao(f, "btnGrupo")->isEnabled());
                EXPECT_EQ(rotulo(f, "lblFamilia"), QStringLiteral("<Todas>"));
                EXPECT_EQ(rotulo(f, "lblGrupo"), QStringLiteral("<Todos>"));
                digita(f, "edtFamilia", c.familia);
                // Family 0 stands for all families and keeps the group edit closed, so in the
                // "tudo" cases no group is typed and the dialog keeps its initial one.
                EXPECT_EQ(caixa(f, "edtGrupo")->isEnabled(), c.familia != QLatin1String("0"));
                if (c.familia != QLatin1String("0")) {
                    // Placeholders such as "<Todas>" begin with an angle bracket; a caption
                    // without it means the family's name was found.
                    EXPECT_FALSE(rotulo(f, "lblFamilia").startsWith(QLatin1Char('<')));
                    digita(f, "edtGrupo", c.grupo);
                }
                // The question comes up during the click below, so its answer has to be waiting by
                // then.
                if (!c.pergunta.isEmpty())
                    dialogs.expect(c.pergunta, c.resposta);
                botao(f, "SpeedButton2")->click();
                EXPECT_FALSE(f.isVisible()) << "closed whatever the answer";
            });
            parte<QToolButton>(t, "sbAdicionaTodosGrupoFornecedor")->click();
            EXPECT_TRUE(dialogs.verify());
            if (!c.pergunta.isEmpty()) {
                EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Information);
            }
            // Each link contributes one slash, so counting them gives the expected rows: "1/10
            // 2/20" means 2. The screen is still open here, which makes this a check of its
            // refreshed list and not of the table.
            EXPECT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), c.depois.count(QLatin1Char('/'))) << "the list read again";
            t.B_Sair->click();
        }));
        EXPECT_EQ(grupos(), c.depois);
    }
}

TEST_F(FornecedorDialogosTest, TheGroupAddLookupsLeaveOutWhatIsLinkedAndAFailingIncludeKeepsTheList)
{
    fornecedor(500);
    // Both groups of family 1 are linked, which leaves that family nothing to offer.
    exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor VALUES (500, 1, 10), (500, 1, 11)"));
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        dialogs.expectForm(QStringLiteral("Família / Grupo"), [&](TForm& f) {
            // The family's group only once a family is there.
            dialogs.expect(QStringLiteral("O código da família não é válido."), Button::OK);
            // Without a family the button is disabled. Enabling it by force lets the click reach
            // the handler's own check and its message.
            botao(f, "btnGrupo")->setEnabled(true);
            botao(f, "btnGrupo")->click();
            // BOVINOS is fully linked; SUINOS keeps its active group only.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                // Families 2 and 3 remain; family 1 must be absent as well, so a right count with
                // the wrong rows does not pass.
                EXPECT_EQ(d.Query->RecordCount(), 2);
                EXPECT_FALSE(d.Query->Locate(QStringLiteral("Código"), 1));
                escolhe<TF_PesquisaGlobal>(p, 2);
            });
            botao(f, "btnFamilia")->click();
            EXPECT_EQ(caixa(f, "edtFamilia")->text(), QStringLiteral("2"));
            EXPECT_EQ(rotulo(f, "lblFamilia"), QStringLiteral("SUINOS"));
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                // Family 2 has groups 20 and 21, and 21 is inactive, so one row is left.
                EXPECT_EQ(d.Query->RecordCount(), 1) << "the inactive group is not offered";
                escolhe<TF_PesquisaGlobal>(p, 20);
            });
            botao(f, "btnGrupo")->click();
            EXPECT_EQ(rotulo(f, "lblGrupo"), QStringLiteral("PERNIL"));
            // Typed text stays digits.
            TEdit* familia = caixa(f, "edtFamilia");
            familia->clear();
            familia->setFocus();
            // Key events pass through the edit's input filtering as real typing does. From this
            // text the digits 3, 1 and 1 get through, giving "311".
            QTest::keyClicks(familia, QStringLiteral("3 OR '1'=1; DELETE"));
            EXPECT_EQ(familia->text(), QStringLiteral("311"));
            // The typing above replaced the chosen family, so a valid pair, 2/20, is entered again
            // before the include.
            digita(f, "edtFamilia", QStringLiteral("2"));
            digita(f, "edtGrupo", QStringLiteral("20"));
            // The package fails: its error shows and the list is not read again.
            exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor VALUES (500, 3, 30)"));
            // PostgreSQL does not search the temporary schema for unqualified function names, so
            // the pg_temp prefix is needed here and in the trigger.
            exec(
                QStringLiteral("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE EXCEPTION 'INCLUSAO RECUSADA'; END $$"));
            exec(QStringLiteral(
                "CREATE TRIGGER recusa BEFORE INSERT ON tavro_mat.grupo_fornecedor FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()"));
            dialogs.expect(QStringLiteral("INCLUSAO RECUSADA"), Button::OK);
            botao(f, "SpeedButton2")->click();
        });
        parte<QToolButton>(t, "sbAdicionaTodosGrupoFornecedor")->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 2);
        t.B_Sair->click();
    }));
    // 3/30 survives and 2/20 is absent: the refused include undid its own work and nothing done
    // before it.
    EXPECT_EQ(grupos(), QStringLiteral("1/10 1/11 3/30"));
}

// The database refuses the account: the dialog stays open on the row as typed, in insert, whether
// the list was empty or held accounts; leaving it writes nothing.
TEST_F(FornecedorDialogosTest, ARefusedAccountStaysInItsDialogAsTyped)
{
    // Refuses account 666 alone, so the seeded accounts 111 and 222 go in. RETURN NEW matters: a
    // BEFORE row trigger that returned NULL would silently skip the insert.
    exec(
        QStringLiteral("CREATE FUNCTION tavro_fin.recusa_conta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.conta = '666' THEN RAISE EXCEPTION 'conta recusada pelo banco'; END IF; RETURN NEW; END $$"));
    exec(
        QStringLiteral("CREATE TRIGGER recusa_conta BEFORE INSERT ON tavro_fin.conta_corrente_entidade FOR EACH ROW "
                       "EXECUTE FUNCTION tavro_fin.recusa_conta()"));
    fornecedor(500);
    database->Commit();
    // The empty list must come first, because the two accounts added for the second pass are
    // committed and stay.
    for (const int contas : {0, 2}) {
        SCOPED_TRACE(contas);
        if (contas > 0) {
            exec(QStringLiteral(
                "INSERT INTO tavro_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, "
                "conta, agencia, nome, ativa, tipo_conta, beneficiario_terceiro) VALUES "
                "(9001, 1, 500, '111', '1', 'PRIMEIRA', 1, 1, 0), (9002, 1, 500, '222', '2', 'SEGUNDA', 1, 1, 0)"));
            database->Commit();
        }
        abre(500);
        ASSERT_TRUE(abreFornecedor([&](Tela& t) {
            mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
            TQuery* q = Acesso<Tela>::ContasBancarias(t).Query;
            // A failed assertion here leaves this lambda, not the whole test.
            ASSERT_EQ(q->RecordCount(), contas);
            auto campo = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
            dialogs.expectForm(QStringLiteral("Contas Bancárias"), [&](TForm& f) {
                // Values are set on the query's fields, since the dialog edits the row that the
                // add button put into insert on this same query.
                campo("CODIGO_BANCO")->SetAsInteger(341);
                campo("AGENCIA")->SetAsString(QStringLiteral("4321"));
                campo("CONTA")->SetAsString(QStringLiteral("666"));
                campo("NOME")->SetAsString(QStringLiteral("DIGITADA"));
                dialogs.expect(QStringLiteral("conta recusada pelo banco"), Button::OK);
                // The cast to a reference throws if the open form is of another class.
                dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
                EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
                EXPECT_EQ(q->State(), dsInsert);
                const std::pair<const char*, const char*> digitados[] = {
                    {"CODIGO_BANCO", "341"}, {"AGENCIA", "4321"}, {"CONTA", "666"}, {"NOME", "DIGITADA"}};
                for (const auto& [c, v] : digitados)
                    EXPECT_EQ(campo(c)->AsString(), QString::fromLatin1(v)) << c;
                // The refused row is still pending in insert, so it is cancelled before the dialog
                // closes. The row count and the pending-changes check below rely on that.
                q->Cancel();
                f.Close();
            });
            Acesso<Tela>::ContasBancarias(t).Adiciona->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(q->RecordCount(), contas) << "nothing left of the refused row";
            EXPECT_FALSE(q->CachedChangesPending());
            t.B_Sair->click();
        }));
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_fin.conta_corrente_entidade WHERE id_entidade = 500")).toInt(),
            contas);
    }
}

TEST_F(FornecedorDialogosTest, TheBankAccountDialogCopiesAnActivePayeeAndFollowsThePersonKind)
{
    entidade(503, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("FAVORECIDO"));
    entidade(504, QStringLiteral("J"), QStringLiteral("11444777000161"), QStringLiteral("INATIVO"));
    fornecedor(500);
    // The fixture stores every supplier under the name ANTIGO while entity 503 is called
    // FAVORECIDO. The differing names reveal which of the two rows the dialog copies from.
    fornecedor(503,
               QStringLiteral(
                   "situacao, codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, "
                   "tipo_pessoa, cgc"),
               QStringLiteral("'A', 341, '1234', '5', '98765', '0', 'F', '11144477735'"));
    // This supplier exists and has a bank, so its refusal comes from its situation and not from a
    // missing row.
    fornecedor(504, QStringLiteral("situacao, codigo_banco"), QStringLiteral("'I', 1"));
    database->Commit();
    abre(500);
    // Masks are read from the configuration, so the expectations follow whatever is set there.
    const QString mascaraCnpj = GetConfiguracao(QStringLiteral("mascara_cnpj")).toString();
    const QString mascaraCpf = GetConfiguracao(QStringLiteral("mascara_cpf")).toString();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        TQuery* q = Acesso<Tela>::ContasBancarias(t).Query;
        auto campo = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
        dialogs.expectForm(QStringLiteral("Contas Bancárias"), [&](TForm& f) {
            auto* terceiro = f.findChild<tavro::ui::TDBCheckBox*>(QStringLiteral("DBCheckBox1"));
            auto* pessoa = f.findChild<tavro::ui::TDBRadioGroup*>(QStringLiteral("rgTipoPessoa"));
            auto* favorecido = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEditFavorecido"));
            auto* nome = f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEditNome"));
            // The entity's own account: the holder open, the payee closed; the caption and mask by kind.
            EXPECT_FALSE(terceiro->isChecked());
            EXPECT_FALSE(favorecido->isEnabled());
            EXPECT_FALSE(nome->ReadOnly());
            EXPECT_TRUE(pessoa->isEnabled());
            struct Tipo {
                int item;
                QString rotulo, mascara;
            };
            // Going back to item 0 checks the change in both directions. It also leaves the CNPJ
            // mask in place for the formatted document of entity 500 checked next, where
            // 11222333000181 shows as 11.222.333/0001-81.
            for (const Tipo& k : {Tipo{0, QStringLiteral("CNPJ"), mascaraCnpj}, Tipo{1, QStringLiteral("CPF"), mascaraCpf},
                                  Tipo{0, QStringLiteral("CNPJ"), mascaraCnpj}}) {
                pessoa->SetItemIndex(k.item);
                EXPECT_EQ(rotulo(f, "lblDocumento"), k.rotulo);
                EXPECT_EQ(campo("CNPJ_CPF_FAVORECIDO")->EditMask(), k.mascara);
            }
            EXPECT_EQ(f.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEditDocumento"))->text(),
                      QStringLiteral("11.222.333/0001-81"));
            // A payee's account: the holder from the payee only.
            terceiro->click();
            EXPECT_TRUE(favorecido->isEnabled());
            EXPECT_TRUE(nome->ReadOnly());
            EXPECT_FALSE(pessoa->isEnabled());
            // Unknown or inactive: payee and bank cleared, the warning.
            for (int codigo : {999, 504}) {
                SCOPED_TRACE(codigo);
                campo("CODIGO_FORNECEDOR")->SetAsInteger(codigo);
                // A bank is filled in beforehand so that finding it null afterwards proves it was
                // cleared.
                campo("CODIGO_BANCO")->SetAsInteger(1);
                dialogs.expect(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), Button::OK);
                // After the warning the exit handler raises the silent abort, which falha reports
                // as "<abort>"; an empty string would mean that nothing was raised.
                EXPECT_EQ(falha([&] { favorecido->OnExit(favorecido); }), QStringLiteral("<abort>"));
                EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
                EXPECT_TRUE(campo("CODIGO_FORNECEDOR")->IsNull());
                EXPECT_TRUE(campo("CODIGO_BANCO")->IsNull());
            }
            // An active payee: name, document, kind and the five bank fields copied, the bank's name.
            campo("CODIGO_FORNECEDOR")->SetAsInteger(503);
            favorecido->OnExit(favorecido);
            // The document is compared as stored, digits without the mask. NOME_BANCO has no
            // counterpart among the supplier's columns given above; its value matches the
            // fixture's bank row 341.
            const std::pair<const char*, QString> copiados[] = {
                {"ID_ENTIDADE_FAVORECIDO", QStringLiteral("503")},
                {"RAZAO_FAVORECIDO", QStringLiteral("ANTIGO")},
                {"NOME", QStringLiteral("ANTIGO")},
                {"CNPJ_CPF_FAVORECIDO", QStringLiteral("11144477735")},
                {"TIPO_PESSOA_FAVORECIDO", QStringLiteral("F")},
                {"CODIGO_BANCO", QStringLiteral("341")},
                {"NOME_BANCO", QStringLiteral("ITAU UNIBANCO")},
                {"AGENCIA", QStringLiteral("1234")},
                {"DIGITO_AGENCIA", QStringLiteral("5")},
                {"CONTA", QStringLiteral("98765")},
                {"DIGITO_CONTA", QStringLiteral("0")},
            };
            for (const auto& [c, v] : copiados)
                EXPECT_EQ(campo(c)->AsString(), v) << c;
            // The caption changes to CPF through the copied kind F, without touching the radio
            // group.
            EXPECT_EQ(rotulo(f, "lblDocumento"), QStringLiteral("CPF"));
            // Switched off: the payee goes, the bank data stays.
            terceiro->click();
            EXPECT_TRUE(campo("ID_ENTIDADE_FAVORECIDO")->IsNull());
            EXPECT_TRUE(campo("RAZAO_FAVORECIDO")->IsNull());
            EXPECT_TRUE(campo("CODIGO_FORNECEDOR")->IsNull());
            EXPECT_EQ(campo("CONTA")->AsString(), QStringLiteral("98765"));
            EXPECT_FALSE(nome->ReadOnly());
            // On again with the payee, stored.
            terceiro->click();
            // Switching off cleared the payee's code, so it has to be entered and looked up again
            // before saving.
            campo("CODIGO_FORNECEDOR")->SetAsInteger(503);
            favorecido->OnExit(favorecido);
            dynamic_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<Tela>::ContasBancarias(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
    // In SQL, joining with a NULL gives NULL, so one column left unfilled spoils the whole text.
    // The expected value reads: third party 1, payee 503, bank 341, agency 1234-5, account
    // 98765-0, holder ANTIGO.
    EXPECT_EQ(
        stored(QStringLiteral(
            "SELECT beneficiario_terceiro || ':' || id_entidade_favorecido || ':' || codigo_banco || ':' || agencia || '-' || "
            "digito_agencia || ':' || conta || '-' || digito_conta || ':' || nome FROM tavro_fin.conta_corrente_entidade "
            "WHERE id_entidade = 500")),
        QStringLiteral("1:503:341:1234-5:98765-0:ANTIGO"));
}
