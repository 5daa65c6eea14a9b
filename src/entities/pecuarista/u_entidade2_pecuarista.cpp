/*
 * Runs the rancher role's row from creation to saving. The constructor defines the queries, SQL
 * and handlers; FormCreate then opens the row and puts it in insert or edit, and FormShow
 * refreshes the lookups, the layout and the three lists. The handlers assigned here lead to the
 * row's rules, so opening, inserting and posting trigger them without explicit calls. The lists
 * depend on the row's ID_PECUARISTA, which is why the row is prepared before they open.
 */
#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/forms.h"

#include <QStringList>

using namespace tavro;
using namespace tavro::ui;

// The rancher screen built last, or null; the destructor and FormDestroy clear it.
TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista = nullptr;

namespace {

// The columns Upd_Pecuarista writes (insert and modify).
const char* const kColunas[] = {
    "ID_PECUARISTA",     "ID_ENTIDADE",   "CPF_CNPJ",           "DESTACA_FUNRURAL",
    "POSSUI_CNPJ",       "CNPJ",          "TIPO_PESSOA",        "PREVIDENCIA_CONTRIBUICAO",
    "NR_LOTE_INICIAL",   "NR_LOTE_FINAL", "UTILIZA_CNPJ_SEFAZ", "INCIDENCIA_FUNRURAL",
    "ALIQUOTA_FUNRURAL",
};

// The indicator is '1' when none is chosen (the parameter's type given for the server).
QString Valor(const QString& coluna)
{
    // Gives the right-hand side for a column in both statements: CNPJ becomes ":CNPJ", while the
    // indicator is wrapped so that a null parameter is stored as '1'.
    return coluna == QLatin1String("PREVIDENCIA_CONTRIBUICAO")
               ? QStringLiteral("NVL(CAST(:PREVIDENCIA_CONTRIBUICAO AS varchar),'1')")
               : QLatin1Char(':') + coluna;
}

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Pecuarista"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Pecuarista>(owner); });

}  // namespace

TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(QWidget* owner) : TTelaPapel(owner, entities::Papel::Pecuarista)
{
    setObjectName(QStringLiteral("F_Entidade2_Pecuarista"));
    SetCaption(QStringLiteral("Entidade Pecuarista"));
    resize(880, 413);
    criaDados();
    criaControles();
    // Set last, so a constructor that raises leaves no global pointer to a half-built screen.
    F_Entidade2_Pecuarista = this;
}

TF_Entidade2_Pecuarista::~TF_Entidade2_Pecuarista()
{
    // The comparison keeps an older screen, destroyed late, from clearing the pointer of a newer
    // one.
    if (F_Entidade2_Pecuarista == this)
        F_Entidade2_Pecuarista = nullptr;
}

void TF_Entidade2_Pecuarista::criaDados()
{
    CriaPapel({"Q_Pecuarista",
               QStringLiteral("SELECT /*PRG# 7348*/ * FROM(\n"
                              "SELECT * FROM TAVRO_PEC.PECUARISTA\n"
                              " WHERE ID_ENTIDADE = :ID_ENTIDADE\n"
                              ") X"),
               "Upd_Pecuarista", "DS_Pecuarista", QString()});
    Q_Pecuarista = QueryPapel();
    Upd_Pecuarista = UpdatePapel();
    DS_Pecuarista = FontePapel();
    Q_Pecuarista->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    QStringList sets, colunas, valores;
    // One pass fills the three lists, so column names and values keep the same order, which the
    // insert relies on. For CNPJ it adds "  CNPJ = :CNPJ", "CNPJ" and ":CNPJ".
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = %2").arg(n, Valor(n));
        colunas << n;
        valores << Valor(n);
    }
    Upd_Pecuarista->InsertSQL().SetText(QStringLiteral("insert into TAVRO_PEC.PECUARISTA\n  (") +
                                        colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nvalues\n  (") +
                                        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The row is found by the key it had before the edit (the OLD_ parameter), since ID_PECUARISTA
    // is itself among the columns being set.
    Upd_Pecuarista->ModifySQL().SetText(QStringLiteral("update TAVRO_PEC.PECUARISTA\nset\n") + sets.join(QStringLiteral(",\n")) +
                                        QStringLiteral("\nwhere\n  ID_PECUARISTA = :OLD_ID_PECUARISTA"));
    Upd_Pecuarista->DeleteSQL().SetText(
        QStringLiteral("delete from TAVRO_PEC.PECUARISTA\nwhere\n  ID_PECUARISTA = :OLD_ID_PECUARISTA"));
    // Assigned before FormCreate opens the query, so the first open already sets the masks and the
    // first insert already gets its defaults.
    Q_Pecuarista->AfterInsert = [this](TDataSet* d) { Q_PecuaristaAfterInsert(d); };
    Q_Pecuarista->AfterOpen = [this](TDataSet* d) { Q_PecuaristaAfterOpen(d); };
    Q_Pecuarista->BeforePost = [this](TDataSet* d) { Q_PecuaristaBeforePost(d); };
    DS_Pecuarista->OnDataChange = [this](TDataSource*, TField*) { DS_PecuaristaDataChange(); };
    DS_Pecuarista->OnStateChange = [this](TDataSource*) { DS_PecuaristaDataChange(); };

    Q_Previdencia =
        entities::NovaQuery(this, "Q_Previdencia", QStringLiteral("select * from TAVRO_PEC.V_INDICADOR_AQUISICAO_PEC"));
    DS_Previdencia = new TDataSource(this);
    DS_Previdencia->setObjectName(QStringLiteral("DS_Previdencia"));
    DS_Previdencia->SetDataSet(Q_Previdencia);
}

double TF_Entidade2_Pecuarista::IdPecuarista() const
{
    return Q_Pecuarista->FieldByName(QStringLiteral("ID_PECUARISTA"))->AsFloat();
}

void TF_Entidade2_Pecuarista::FormCreate(QObject* sender)
{
    // Checked before the query is opened, because Q_PecuaristaAfterOpen reads the legal form and
    // configuration through this pointer.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Pecuarista precisa da tela de entidade aberta."));
    TF_DetailGrid5::FormCreate(sender);
    entities::EscondeNovo(*this);
    AbrePapel();
    // An entity without a rancher row gets a new one, otherwise the existing row is edited; either
    // way the screen is ready for input before it is shown.
    if (Q_Pecuarista->IsEmpty())
        Q_Pecuarista->Insert();
    else
        Q_Pecuarista->Edit();
    // Created by its registered name, so this file needs no declaration of the dialog's class. The
    // dialog takes dtsDocumentos from this screen while being made, so that source must exist by
    // now.
    F_EntidadePecuaristaDocumentos = entities::CriaTela(QStringLiteral("TF_EntidadePecuaristaDocumentos"), this);
}

void TF_Entidade2_Pecuarista::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    PageControl1->SetActivePage(tsDados);
    // The social-security indicators.
    Q_Previdencia->Close();
    // Reopened at each show, so changes to the indicators appear without recreating the screen.
    Q_Previdencia->Open();
    // The reserved lots only where they are configured; the screen grows to hold them.
    const bool lotes = GetConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")).toInt() == 1;
    pnlLotes->setVisible(lotes);
    // The height is set in both cases, so a screen shown again after the setting changes also
    // shrinks back from 502 to 413.
    resize(width(), lotes ? 502 : 413);
    entities::RegraAtividade(*this, entities::EntidadeAtiva());
    // Only an existing row has its FUNRURAL controls set from the stored flag here; a new row is
    // in insert state and skips this.
    if (Q_Pecuarista->State() == dsEdit)
        habilitaFunrural(Q_Pecuarista->FieldByName(QStringLiteral("DESTACA_FUNRURAL"))->AsInteger() == 1);
    // The lists of the rancher.
    const double id = IdPecuarista();
    entities::AbreLista(Q_CartaoAssinatura, "id_pecuarista", id);
    entities::AbreLista(Q_Documentos, "ID_PECUARISTA", id);
    entities::AbreLista(Q_Processos, "ID_PECUARISTA", id);
}

void TF_Entidade2_Pecuarista::DS_PecuaristaDataChange()
{
    entities::GravaSegueEstado(*this, Q_Pecuarista);
}

void TF_Entidade2_Pecuarista::GravaPecuarista()
{
    // Without pending edits there is nothing to store, and the row's state is left alone.
    if (!EmEdicao())
        return;
    // Post runs the checks of Q_PecuaristaBeforePost first; if it raises, nothing is applied.
    // ApplyUpdates then sends the row through Upd_Pecuarista, and Edit reopens it, so a row that
    // was new continues in edit state.
    Q_Pecuarista->Post();
    Q_Pecuarista->ApplyUpdates();
    Q_Pecuarista->Edit();
}

void TF_Entidade2_Pecuarista::FormDestroy(QObject*)
{
    if (F_Entidade2_Pecuarista == this)
        F_Entidade2_Pecuarista = nullptr;
    // The QPointer turns null if the dialog has already been deleted, for example by its parent,
    // which prevents a second release.
    if (F_EntidadePecuaristaDocumentos)
        F_EntidadePecuaristaDocumentos->Free();
}
