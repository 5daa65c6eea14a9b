// The entity's bank accounts ("Contas Bancárias"), its own or a payee's: the list with its
// defaults and checks, each post written at once, inactive accounts last and in italics; the
// dialog of an account through the registry and the base screen's entry operations.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Fills a list of accounts from one SELECT and writes it back through an INSERT and an UPDATE
// built from a single array of column names. A button click passes the enabled check and
// GravaAntesDaLista, then hands the list's query and the dialog's name to OperaLista. A new record
// gets its key and defaults in the after-insert handler; posting runs the checks, which can abort
// it, and a successful post goes straight to GravaJa. All these steps share ContasBancarias, so
// criaContasBancarias has to run before any of them.
const char* const kDialogoConta = "TF_Entidade2_Fornecedor_ContasBancarias";
const char* const kItensConta[] = {"&Adiciona", "&Modifica", "&Exclui"};

}  // namespace

void TF_Entidade2_Fornecedor::criaContasBancarias(QWidget* aba)
{
    // The columns that are stored. The INSERT and the UPDATE are both built from this array, so a
    // new table column has to be added here to be saved. Columns the SELECT takes from a join or a
    // CASE, such as NOME_BANCO or DESCRICAO_ATIVA, must stay out, as the table itself is what gets
    // written.
    const char* const colunas[] = {
        "ID_CONTA_CORRENTE_ENTIDADE",
        "CODIGO_BANCO",
        "ID_ENTIDADE",
        "CONTA",
        "AGENCIA",
        "NOME",
        "ATIVA",
        "DIGITO_CONTA",
        "DIGITO_AGENCIA",
        "TIPO_CONTA",
        "CNPJ_CPF_FAVORECIDO",
        "TIPO_PESSOA_FAVORECIDO",
        "ID_ENTIDADE_FAVORECIDO",
        "BENEFICIARIO_TERCEIRO",
    };
    QStringList nomes, valores, sets;
    for (const char* c : colunas) {
        const QString n = QString::fromLatin1(c);
        nomes << n;
        valores << QLatin1Char(':') + n;
        // Both %1 marks take the same name: CONTA gives "CONTA" in nomes, ":CONTA" in valores and
        // "CONTA = :CONTA" here. The parameter names therefore equal the field names of the
        // SELECT.
        sets << QStringLiteral("%1 = :%1").arg(n);
    }
    // The joins are LEFT joins, so an account without a known bank or without a payee still
    // appears, with those columns empty. The payee is reached through its entity to its supplier
    // record. Among accounts with the same ATIVA the highest key comes first. UPDATE and DELETE
    // find the row by the OLD_ key, while the SET list writes the key column too.
    entities::CriaDadosLista(
        this, ContasBancarias,
        {"Q_ContaCorrenteEntidade",
         QStringLiteral(
             "SELECT /*PRG # 4371*/ C.*, B.NOME \"NOME_BANCO\", F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL \"RAZAO_FAVORECIDO\",\n"
             "       CASE WHEN C.ATIVA = 1 THEN 'Sim' ELSE 'Não' END \"DESCRICAO_ATIVA\",\n"
             "       CASE WHEN C.TIPO_CONTA = 1 THEN 'Corrente' ELSE 'Poupança' END \"DESCRICAO_TIPO_CONTA\"\n"
             "  FROM TAVRO_FIN.CONTA_CORRENTE_ENTIDADE C\n"
             "  LEFT JOIN TAVRO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
             "  LEFT JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
             "  LEFT JOIN TAVRO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
             " WHERE C.ID_ENTIDADE = :ID_ENTIDADE\n"
             " ORDER BY C.ATIVA DESC, C.ID_CONTA_CORRENTE_ENTIDADE DESC"),
         "ID_ENTIDADE", "UPD_ContaCorrenteEntidade",
         QStringLiteral("INSERT /*PRG # 4371*/ INTO TAVRO_FIN.CONTA_CORRENTE_ENTIDADE (") + nomes.join(QStringLiteral(", ")) +
             QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
         QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_FIN.CONTA_CORRENTE_ENTIDADE SET\n  ") + sets.join(QStringLiteral(",\n  ")) +
             QStringLiteral("\nWHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE"),
         QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_FIN.CONTA_CORRENTE_ENTIDADE\n"
                        "WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE"),
         "DS_ContaCorrenteEntidade"});
    TQuery* q = ContasBancarias.Query;
    q->AfterInsert = [this](TDataSet* d) { Q_ContaCorrenteEntidadeAfterInsert(d); };
    q->BeforePost = [this](TDataSet* d) { Q_ContaCorrenteEntidadeBeforePost(d); };
    q->AfterPost = [this](TDataSet* d) { Q_ContaCorrenteEntidadeAfterPost(d); };
    q->BeforeDelete = [this](TDataSet* d) { Q_ContaCorrenteEntidadeBeforeDelete(d); };

    auto* h = new QHBoxLayout;
    ContasBancarias.Grade = entities::CriaGrade(aba, "DBGrid4", ContasBancarias.Fonte,
                                                {{"CODIGO_BANCO", "Banco"},
                                                 {"NOME_BANCO", "Descrição"},
                                                 {"AGENCIA", "Agência"},
                                                 {"DIGITO_AGENCIA", "DV"},
                                                 {"CONTA", "Conta"},
                                                 {"DIGITO_CONTA", "DV"},
                                                 {"DESCRICAO_TIPO_CONTA", "Tipo"},
                                                 {"DESCRICAO_ATIVA", "Ativa"},
                                                 {"NOME", "Favorecido"}},
                                                70);
    ContasBancarias.Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ContasBancarias.Grade->OnCustomDrawCell = [this](TDBGrid*, TCellDraw& cell) { DBGrid4DrawColumnCell(cell); };
    h->addWidget(ContasBancarias.Grade, 1);
    // The cast is unchecked: the caller must pass a page that already has a QVBoxLayout.
    static_cast<QVBoxLayout*>(aba->layout())->addLayout(h, 1);
    entities::BotoesLista(ContasBancarias, aba, {"SpeedButton4", "SpeedButton6", "SpeedButton7", "PopupMenuContas", kItensConta});
    // The three buttons are used as signal senders from here on, so BotoesLista has to come first.
    ui::on(ContasBancarias.Adiciona, &QToolButton::clicked, this, [this](bool) { SpeedButton4Click(ContasBancarias.Adiciona); });
    ui::on(ContasBancarias.Modifica, &QToolButton::clicked, this, [this](bool) { SpeedButton6Click(ContasBancarias.Modifica); });
    ui::on(ContasBancarias.Exclui, &QToolButton::clicked, this, [this](bool) { SpeedButton7Click(ContasBancarias.Exclui); });
}

// Sets italics and both colours in either branch, so a cell never keeps half of another row's
// style. Anything but 1 counts as inactive; a null ATIVA converts to 0 and is drawn as inactive,
// which agrees with the ELSE 'Não' of the SELECT.
void TF_Entidade2_Fornecedor::EstiloConta(const QVariant& ativa, QFont& fonte, QColor& texto, QColor& fundo)
{
    const bool inativa = ativa.toInt() != 1;
    fonte.setItalic(inativa);
    if (inativa) {
        // Inactive rows follow the application's palette, while active ones are fixed black on
        // white whatever the palette is.
        texto = QApplication::palette().color(QPalette::WindowText);
        fundo = QApplication::palette().color(QPalette::Dark);
    } else {
        texto = Qt::black;
        fundo = Qt::white;
    }
}

void TF_Entidade2_Fornecedor::DBGrid4DrawColumnCell(TCellDraw& cell)
{
    // Asks for ATIVA whatever column is being drawn, so the whole row gets one style although
    // ATIVA itself is not a column of the grid.
    EstiloConta(cell.Value(QStringLiteral("ATIVA")), cell.Font, cell.TextColor, cell.Background);
}

void TF_Entidade2_Fornecedor::SpeedButton4Click(QObject*)
{
    // The order of the two tests matters: with the button disabled the handler leaves before
    // GravaAntesDaLista is called.
    if (!ContasBancarias.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoConta), ContasBancarias.Query, entities::TOperacaoLista::Novo, false, this);
}

void TF_Entidade2_Fornecedor::SpeedButton6Click(QObject*)
{
    if (!ContasBancarias.Modifica->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoConta), ContasBancarias.Query, entities::TOperacaoLista::Altera, false,
                         this);
}

void TF_Entidade2_Fornecedor::SpeedButton7Click(QObject*)
{
    // As with the other two buttons, a false from GravaAntesDaLista ends the click before the list
    // is touched.
    if (!ContasBancarias.Exclui->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoConta), ContasBancarias.Query, entities::TOperacaoLista::Exclui, false,
                         this);
}

// Prepares a new record as an active current account in the entity's own name: name, tax number
// and person type are copied from the entity, and BENEFICIARIO_TERCEIRO is 0.
// ID_ENTIDADE_FAVORECIDO is left unset, so an account kept with these defaults passes both checks
// of the before-post handler.
void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeAfterInsert(TDataSet*)
{
    TQuery* q = ContasBancarias.Query;
    auto campo = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
    TQuery* entidade = F_Entidade2_Detalhe->qryEntidade;
    // The key is drawn when the record is created, not when it is stored, because the duplicate
    // check compares against it. An insert that is given up leaves a gap in the numbering.
    campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CONTA_CORRENTE_ENTIDADE")));
    campo("ID_ENTIDADE")->SetValue(Campo("ID_ENTIDADE")->Value());
    campo("NOME")->SetValue(Campo("RAZAO_SOCIAL")->Value());
    campo("ATIVA")->SetAsInteger(1);
    campo("TIPO_CONTA")->SetAsInteger(1);
    campo("CNPJ_CPF_FAVORECIDO")->SetValue(entidade->FieldByName(QStringLiteral("CPF_CNPJ"))->Value());
    campo("TIPO_PESSOA_FAVORECIDO")->SetValue(entidade->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->Value());
    campo("BENEFICIARIO_TERCEIRO")->SetAsInteger(0);
}

void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeBeforePost(TDataSet*)
{
    TQuery* q = ContasBancarias.Query;
    auto campo = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n)); };
    // The two description fields come from CASE expressions of the SELECT, so they are worked out
    // again here by the same rules to keep the grid right without a new read. TIPO_CONTA 2, for
    // example, gives "Poupança".
    campo("DESCRICAO_ATIVA")->SetAsString(campo("ATIVA")->AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    campo("DESCRICAO_TIPO_CONTA")
        ->SetAsString(campo("TIPO_CONTA")->AsInteger() != 1 ? QStringLiteral("Poupança") : QStringLiteral("Corrente"));
    // One account per payee of the entity.
    TField* favorecido = campo("ID_ENTIDADE_FAVORECIDO");
    // An edit that leaves the payee alone skips the query; a new record or a changed payee goes
    // through it.
    if (q->State() == dsInsert || favorecido->Value() != favorecido->OldValue()) {
        TQuery outra;
        outra.SetDatabaseName(QStringLiteral("Data_Base"));
        outra.SQL().SetText(
            QStringLiteral("SELECT /*PRG # 4371*/ 1 FROM TAVRO_FIN.CONTA_CORRENTE_ENTIDADE\n"
                           " WHERE ID_ENTIDADE_FAVORECIDO = :FAVORECIDO AND ID_ENTIDADE = :ENTIDADE\n"
                           "   AND ID_CONTA_CORRENTE_ENTIDADE <> :CONTA"));
        // The type is set even when no value follows. With no payee the parameter stays null, and
        // "= NULL" matches no row in SQL, so an entity may hold several accounts of its own.
        outra.ParamByName(QStringLiteral("FAVORECIDO")).SetDataType(ftFloat);
        if (!favorecido->IsNull())
            outra.ParamByName(QStringLiteral("FAVORECIDO")).SetAsFloat(favorecido->AsFloat());
        outra.ParamByName(QStringLiteral("ENTIDADE")).SetAsFloat(campo("ID_ENTIDADE")->AsFloat());
        // Leaves the record itself out of the search, so that it cannot count as its own
        // duplicate.
        outra.ParamByName(QStringLiteral("CONTA")).SetAsFloat(campo("ID_CONTA_CORRENTE_ENTIDADE")->AsFloat());
        outra.Open();
        if (!outra.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."), MsgKind::Warning, kOK);
            Abort();
        }
    }
    // A payee's account names its payee.
    if (campo("BENEFICIARIO_TERCEIRO")->AsInteger() == 1 && campo("CODIGO_FORNECEDOR")->AsFloat() == 0) {
        MessageDlg(QStringLiteral("Atenção! É Necessário informar o Favorecido!"), MsgKind::Warning, kOK);
        Abort();
    }
}

// The posted account is written at once (the dialog's save then finds nothing pending).
void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeAfterPost(TDataSet*)
{
    entities::GravaJa(ContasBancarias.Query);
}

// Runs while the record is still in the list, so it concerns changes pending from before the
// deletion.
void TF_Entidade2_Fornecedor::Q_ContaCorrenteEntidadeBeforeDelete(TDataSet*)
{
    entities::GravaJa(ContasBancarias.Query);
}
