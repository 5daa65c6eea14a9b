// The role panel: which roles the entity plays, opening a role's screen (through the screen
// registry) after saving the entity, and removing a role.

#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include "platform/ui/dbcontrols.h"

#include <QCheckBox>
#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using tavro::entities::Papel;

// Builds a disabled check box, which shows whether the role is held, and a radio button, which
// selects it, for each role. The same index i addresses cbTipos, rbTipos, qryTipos,
// TiposPermitidos and entities::Papeis(), so their order must stay the same.
void TF_Entidade2_Detalhe::criaPainelTipos(QWidget* parent)
{
    gbTiposEntidade = new QGroupBox(QStringLiteral("Tipos da Entidade"), parent);
    gbTiposEntidade->setObjectName(QStringLiteral("gbTiposEntidade"));
    auto* g = new QGridLayout(gbTiposEntidade);
    for (int i = 0; i < entities::kPapeis; ++i) {
        const auto& info = entities::Papeis()[i];
        cbTipos[i] = new QCheckBox(gbTiposEntidade);
        cbTipos[i]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(info.painel));
        cbTipos[i]->setEnabled(false);
        if (i == int(Papel::Funcionario))
            cbTipos[i]->setStyleSheet(QStringLiteral("color: red;"));
        rbTipos[i] = new QRadioButton(QString::fromUtf8(info.titulo), gbTiposEntidade);
        rbTipos[i]->setObjectName(QStringLiteral("rb") + QString::fromLatin1(info.painel));
        // Roles run down three rows, then move two columns right. Role index 4 lands on row 1,
        // with its check box in column 2 and its radio button in column 3.
        g->addWidget(cbTipos[i], i % 3, (i / 3) * 2);
        g->addWidget(rbTipos[i], i % 3, (i / 3) * 2 + 1);
        // Changing the selection toggles two buttons, the one left and the one chosen, so the
        // handler runs for both. It ignores its argument and works from the current selection.
        ui::on(rbTipos[i], &QRadioButton::toggled, this, [this, i](bool) { rbAssessorPecuarioClick(rbTipos[i]); });
    }
    bbEditTipoEntidade = new QToolButton(gbTiposEntidade);
    bbEditTipoEntidade->setObjectName(QStringLiteral("bbEditTipoEntidade"));
    bbEditTipoEntidade->setText(QStringLiteral("&Detalhe"));
    bbEditTipoEntidade->setEnabled(false);
    bbDelTipoEntidade = new QToolButton(gbTiposEntidade);
    bbDelTipoEntidade->setObjectName(QStringLiteral("bbDelTipoEntidade"));
    bbDelTipoEntidade->setText(QStringLiteral("&Excluir"));
    bbDelTipoEntidade->setEnabled(false);
    // The buttons in the column after the roles', three roles a column.
    const int botoes = (entities::kPapeis + 2) / 3 * 2;
    g->addWidget(bbEditTipoEntidade, 0, botoes);
    g->addWidget(bbDelTipoEntidade, 1, botoes);
    ui::on(bbEditTipoEntidade, &QToolButton::clicked, this, [this](bool) { bbEditTipoEntidadeClick(bbEditTipoEntidade); });
    ui::on(bbDelTipoEntidade, &QToolButton::clicked, this, [this](bool) { bbDelTipoEntidadeClick(bbDelTipoEntidade); });
}

// Closes each role query and, when Abre is true, opens it again for the current entity.
// AtualizaTiposEntidade reads the result, so it has to run afterwards for the check boxes to
// follow.
void TF_Entidade2_Detalhe::AbreConsultasTipos(bool Abre)
{
    for (int i = 0; i < entities::kPapeis; ++i) {
        TQuery* q = qryTipos[i];
        q->Close();
        if (!Abre)
            continue;
        // With no entity row loaded, the key comes from the parameter of the entity query instead,
        // so the role queries can be opened while that query is closed or empty.
        const double id = qryEntidade->Active() && !qryEntidade->IsEmpty()
                              ? qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()
                              : qryEntidade->ParamByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
        const Papel p = entities::Papeis()[i].papel;
        // These two queries also filter by the type key, which ChaveTipo takes from the setup
        // parameters; the others are given the entity's key alone.
        if (p == Papel::Assessor || p == Papel::Pecuarista) {
            TParam& tipo = q->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE"));
            tipo.SetDataType(ftFloat);
            tipo.SetAsFloat(entities::ChaveTipo(*Q_Parametro_Setup, p));
        }
        q->Open();
    }
}

// Starts with every role denied and grants one for each setup row that carries either permission.
// A row whose key matches no role changes nothing.
void TF_Entidade2_Detalhe::CarregaPermissoesTipos()
{
    TiposPermitidos.fill(false);
    // Closes the setup query on every way out, an exception in the loop included.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{qrySetupEntidade};
    qrySetupEntidade->Close();
    qrySetupEntidade->Open();
    for (qrySetupEntidade->First(); !qrySetupEntidade->Eof(); qrySetupEntidade->Next()) {
        if (qrySetupEntidade->FieldByName(QStringLiteral("PERMISSAO_CADASTRO"))->AsInteger() != 1 &&
            qrySetupEntidade->FieldByName(QStringLiteral("PERMISSAO_FULL"))->AsInteger() != 1)
            continue;
        const double tipo = qrySetupEntidade->FieldByName(QStringLiteral("ID_TIPO_ENTIDADE"))->AsFloat();
        for (int i = 0; i < entities::kPapeis; ++i)
            if (entities::ChaveTipo(*Q_Parametro_Setup, entities::Papeis()[i].papel) == tipo) {
                TiposPermitidos[i] = true;
                break;
            }
    }
}

// A role counts as held when its query is open and has a row, so a closed query clears its check
// box. The check boxes are set first because HabilitaTiposEntidade depends on them.
void TF_Entidade2_Detalhe::AtualizaTiposEntidade()
{
    for (int i = 0; i < entities::kPapeis; ++i)
        cbTipos[i]->setChecked(qryTipos[i]->Active() && !qryTipos[i]->IsEmpty());
    HabilitaTiposEntidade();
}

void TF_Entidade2_Detalhe::HabilitaTiposEntidade()
{
    // The call may come before the entity query or the panel exists. The first check box stands
    // for the whole panel, as criaPainelTipos creates them all together.
    if (!qryEntidade || !cbTipos[0])
        return;
    const bool ativa =
        qryEntidade->Active() && !qryEntidade->IsEmpty() && qryEntidade->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 1;
    // Permission is required in both cases. An inactive entity can still have its existing roles
    // selected, so they can be opened, but a role it does not hold cannot be chosen.
    for (int i = 0; i < entities::kPapeis; ++i)
        rbTipos[i]->setEnabled(TiposPermitidos[i] && (ativa || cbTipos[i]->isChecked()));
    rbAssessorPecuarioClick(nullptr);
}

// Returns the index shared by the role arrays, or -1 when no radio button is selected; callers
// test for that before using it.
int TF_Entidade2_Detalhe::PapelSelecionado() const
{
    for (int i = 0; i < entities::kPapeis; ++i)
        if (rbTipos[i]->isChecked())
            return i;
    return -1;
}

// Sets both buttons from the current state. It serves every radio button and is also called with a
// null argument, which it does not use.
void TF_Entidade2_Detalhe::rbAssessorPecuarioClick(QObject*)
{
    const int i = PapelSelecionado();
    bbEditTipoEntidade->setText(QStringLiteral("&Detalhe"));
    bbEditTipoEntidade->setEnabled(i >= 0);
    const bool ativa =
        qryEntidade->Active() && !qryEntidade->IsEmpty() && qryEntidade->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 1;
    // Removal needs a selected role that the entity holds, and an active entity. The tests below
    // can only withdraw it, never grant it.
    bool remove = i >= 0 && cbTipos[i]->isChecked() && ativa;
    if (i == int(Papel::Cliente) && remove) {
        TQuery* c = qryTipos[i];
        // A client row whose ORIGEM is not "C" cannot be removed here. If the query has no such
        // column, the test is passed over and removal stays allowed.
        if (TField* origem = c->FindField(QStringLiteral("ORIGEM")); origem && origem->AsString() != QLatin1String("C"))
            remove = false;
    }
    // The role queries are closed while PreparaDetalhe reopens the entity (its state change
    // comes here): a closed employee query is read again when they are reopened.
    if (i == int(Papel::Funcionario) && remove && qryTipos[i]->Active()) {
        TQuery* f = qryTipos[i];
        f->First();
        // An employee with a dismissal date filled in keeps the role row: removal is offered only
        // while that date is null.
        if (!f->FieldByName(QStringLiteral("DATA_DEMISSAO"))->IsNull())
            remove = false;
    }
    bbDelTipoEntidade->setEnabled(remove);
}

// Returns after the modal screen has closed, so what follows in the caller sees what the screen
// did. The screen is created by class name and held by libera for the length of the call.
void TF_Entidade2_Detalhe::AbreTelaPapel(const QString& classe)
{
    tavro::ui::TForm* tela = entities::CriaTela(classe, nullptr);
    entities::TLiberaTela libera{tela};
    tela->ShowModal();
}

// Saves the entity, checks what the role demands, opens the role's screen, rereads the roles and
// commits. The early returns after the save attempt also go through ConfirmaPainel, so the entity
// is not left waiting for a role screen that was refused.
void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(QObject*)
{
    const int i = PapelSelecionado();
    if (i < 0)
        return;
    const Papel papel = entities::Papeis()[i].papel;
    // The commit after a role screen ends the entity's transaction: the next one starts at once.
    auto passo6 = [this] { ConfirmaPainel(); };
    // The role screens run inside the entity's transaction: one lost before is begun again here.
    ProximaTransacao();
    if (!GravaEntidade()) {
        passo6();
        return;
    }
    const bool exigeIE = papel == Papel::Cliente || papel == Papel::Fornecedor || papel == Papel::Transportadora;
    // The check comes after the save, so it reads the saved row; a missing registration stops the
    // role screen, not the saving of the entity.
    if (exigeIE && Brasil() && qryEntidade->FieldByName(QStringLiteral("RG_INSCRICAO"))->AsString().isEmpty()) {
        ui::MessageBox(Label14->text() + QStringLiteral(" não informado!"), QStringLiteral("Atenção"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        dbeRG_IE->setFocus();
        passo6();
        return;
    }
    const QString codigo = qryEntidade->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString();
    // Drops the note of an earlier role save, so that a failure from here on keeps only what this
    // opening of the screen stored.
    m_papelGravado.reset();
    // Indexes by the enum's own value, which holds only while the Papel values follow the order of
    // entities::Papeis(). An entity without the role gives an empty text.
    auto situacaoDe = [&](Papel p) {
        TQuery* q = qryTipos[int(p)];
        q->First();
        return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    };
    switch (papel) {
    case Papel::Cliente: {
        // Set again at each click, so a negative answer from an earlier one does not carry over.
        // It is tested once the address screen, if shown, has closed.
        cadastraEnderecoCliente = true;
        // Runs only when the setting is 1 and the entity is not yet marked as a client. The
        // address screen opens when the search finds at least one row.
        if (GetConfiguracao(QStringLiteral("VALIDAR_ENDERECO_CLIENTE")).toInt() == 1 && !TipoMarcado(Papel::Cliente)) {
            qryLocalizaEnderecoClientes->Close();
            qryLocalizaEnderecoClientes->ParamByName(QStringLiteral("CEP"))
                .SetAsString(qryEntidade->FieldByName(QStringLiteral("CEP"))->AsString());
            qryLocalizaEnderecoClientes->ParamByName(QStringLiteral("ENDERECO"))
                .SetAsString(qryEntidade->FieldByName(QStringLiteral("ENDERECO"))->AsString());
            qryLocalizaEnderecoClientes->ParamByName(QStringLiteral("NUMERO"))
                .SetAsString(qryEntidade->FieldByName(QStringLiteral("NUMERO"))->AsString());
            qryLocalizaEnderecoClientes->ParamByName(QStringLiteral("ID_ENTIDADE"))
                .SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
            qryLocalizaEnderecoClientes->Open();
            if (!qryLocalizaEnderecoClientes->IsEmpty())
                AbreTelaPapel(QStringLiteral("TF_Entidade2_Cliente_EnderecoR"));
        }
        if (cadastraEnderecoCliente)
            AbreTelaPapel(QString::fromLatin1(entities::InfoPapel(papel).tela));
        else {
            // An exclusive radio button is unselected only outside its exclusivity.
            rbTipos[i]->setAutoExclusive(false);
            // Clearing the button fires its toggled signal, and that handler finds no selection
            // and disables both action buttons.
            rbTipos[i]->setChecked(false);
            rbTipos[i]->setAutoExclusive(true);
        }
        break;
    }
    case Papel::Funcionario: {
        // Employee and third party exclude each other unless the other role's SITUACAO is "D". The
        // Terceiro case below makes the same test the other way round, so the two must change
        // together.
        if (TipoMarcado(Papel::Terceiro) && situacaoDe(Papel::Terceiro) != QLatin1String("D")) {
            ui::MessageDlg(QStringLiteral("A Entidade ") + codigo + QStringLiteral(" já está cadastrada como \"Terceiro\"!"),
                           ui::MsgKind::Information, ui::kOK);
            passo6();
            return;
        }
        tavro::ui::TForm* lista = entities::CriaTela(QStringLiteral("TF_Entidade2_Detalhe_Funcionario_Empresa"), nullptr);
        entities::TLiberaTela libera{lista};
        // Without the payroll setting the role's own screen opens directly. With it, the list
        // screen is shown when its query finds rows for this entity, and the role's screen when it
        // finds none.
        if (GetConfiguracao(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).toInt() != 1) {
            AbreTelaPapel(QString::fromLatin1(entities::InfoPapel(papel).tela));
        } else {
            // The list is known here only as a form, so its query is found by object name.
            // Renaming MainTable in that screen would end in the exception below.
            auto* main = lista->findChild<TQuery*>(QStringLiteral("MainTable"));
            if (!main)
                throw Exception(QStringLiteral("A tela TF_Entidade2_Detalhe_Funcionario_Empresa não está disponível."));
            main->Close();
            main->ParamByName(QStringLiteral("id_entidade"))
                .SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
            main->Open();
            if (!main->IsEmpty())
                lista->ShowModal();
            else
                AbreTelaPapel(QString::fromLatin1(entities::InfoPapel(papel).tela));
        }
        break;
    }
    case Papel::Terceiro:
        if (TipoMarcado(Papel::Funcionario) && situacaoDe(Papel::Funcionario) != QLatin1String("D")) {
            ui::MessageDlg(QStringLiteral("A Entidade ") + codigo + QStringLiteral(" já está cadastrada como \"Funcionário\"!"),
                           ui::MsgKind::Information, ui::kOK);
            passo6();
            return;
        }
        AbreTelaPapel(QString::fromLatin1(entities::InfoPapel(papel).tela));
        break;
    default: AbreTelaPapel(QString::fromLatin1(entities::InfoPapel(papel).tela)); break;
    }
    // The reload must come before the commit: it sets the role check boxes, and ConfirmaPainel
    // commits only if at least one is checked. A first role just stored would otherwise be missed.
    RecarregaAposPapel(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger());
    passo6();
}

// Rereads the roles after a role screen. Database errors other than a lost connection go to the
// caller as they are.
void TF_Entidade2_Detalhe::RecarregaAposPapel(int id)
{
    try {
        // When the entity is not part of the open transaction, the whole detail is reloaded. When
        // it is, only the role queries and permissions are read again and the entity's own row is
        // left as it stands.
        if (!m_entidadeNaTransacao) {
            PreparaDetalhe(id, false);
            return;
        }
        // Nothing is let go before the database answers.
        TDatabase::FindDatabase(QStringLiteral("Data_Base"))->Execute(QStringLiteral("SELECT 1"));
        AbreConsultasTipos(false);
        AbreConsultasTipos(true);
        // Permissions are loaded before the check boxes are updated, because that call ends by
        // enabling the radio buttons from TiposPermitidos.
        CarregaPermissoesTipos();
        AtualizaTiposEntidade();
    } catch (const EDatabaseError& e) {
        if (e.LostConnection().isEmpty())
            throw;
        // RetemAposFalha leaves by exception, so the caller does not go on to its commit.
        RetemAposFalha(e, !ShowConnectionLoss(e));
    }
}

// Commits the entity together with its roles and opens the next transaction.
void TF_Entidade2_Detalhe::ConfirmaPainel()
{
    bool algum = false;
    for (QCheckBox* c : cbTipos)
        algum = algum || c->isChecked();
    // An entity with no role checked is not committed: the method returns and leaves the
    // transaction, the notes and the flags as they are.
    if (!algum)
        return;
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (db->InTransaction() || db->TransactionLost()) {
        try {
            db->Commit();
        } catch (const EDatabaseError& e) {
            // ShowConnectionLoss is called only for a lost connection, as && stops before it
            // otherwise. RetemAposFalha throws in either case, so the lines that mark the work as
            // stored run only after a commit that succeeded or was not needed.
            RetemAposFalha(e, !e.LostConnection().isEmpty() && !ShowConnectionLoss(e));
        } catch (const std::exception& e) {
            RetemAposFalha(e, false);
        }
    }
    // Stored: nothing is kept for a later save.
    m_papelGravado.reset();
    // From here RecarregaAposPapel takes the full reload again, until the flag is set once more.
    m_entidadeNaTransacao = false;
    // An entity row whose write a lost transaction took is pending again: the row stays in edit.
    if (qryEntidade->Active() && qryEntidade->CachedChangesPending())
        RetomaEdicao();
    ProximaTransacao();
}

// Writes an entity row whose earlier write was undone. It does nothing while the entity is being
// posted, which guards against re-entry, or when nothing is pending or awaiting a check.
void TF_Entidade2_Detalhe::GravaEntidadePendente()
{
    if (m_postandoEntidade || !qryEntidade->Active() || (!qryEntidade->CachedChangesPending() && !m_entidadeAConferir))
        return;
    // Pending again, its write went with a transaction that stored nothing: it goes on the row as
    // the server holds it now.
    m_aposFalha = true;
    // If the pending values could not be put on the current row, the method aborts before anything
    // is sent to the database.
    if (!EntidadeSobreAtual())
        throw EAbort();
    qryEntidade->ApplyUpdates();
    // The cached changes are released only after ApplyUpdates has succeeded; if it throws, they
    // stay pending. The retained contacts are written last, after the entity's row.
    qryEntidade->CommitUpdates();
    GravaContatosRetidos();
}

// Notes the role row just saved, with each column's new value and the value read, while the
// transaction is still open. If that transaction fails, RetemAposFalha moves the note to
// m_papelRetido, and RetomaPapelRetido puts it back on the row when the role is opened again.
void TF_Entidade2_Detalhe::NotaPapelGravado(Papel papel, TDataSet& linha)
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db->InTransaction() || !qryEntidade->Active() || qryEntidade->IsEmpty())
        return;  // outside a transaction the row is stored already
    TPapelGravado g{papel, qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), {}, false, ++m_papeisGravados};
    // A commit in doubt that the server then says it stored (or cannot say) leaves nothing to save
    // again: the row kept from it is let go.
    db->UndoneWithTransaction([] {},
                              [tela = QPointer<TF_Entidade2_Detalhe>(this), vez = g.vez] {
                                  // The screen may be gone when this runs, and the guarded pointer
                                  // is then null. The number in vez ties the callback to its own
                                  // save, so a row kept from a later one is not dropped.
                                  if (tela && tela->m_papelRetido && tela->m_papelRetido->vez == vez)
                                      tela->m_papelRetido.reset();
                              });
    // A second save of the same row in the transaction keeps what the first one read: the row as
    // the database held it before the transaction.
    const TPapelGravado* antes =
        m_papelGravado && m_papelGravado->papel == papel && m_papelGravado->entidade == g.entidade ? &*m_papelGravado : nullptr;
    // A row inserted in this transaction stays new on later saves: the second save may no longer
    // see it as inserted, but the earlier note does.
    g.nova = linha.UpdateStatus() == usInserted || (antes && antes->nova);
    for (int f = 0; f < linha.FieldCount(); ++f) {
        const TField* campo = linha.Fields(f);
        // If the database held 10, a first save wrote 20 and a second writes 30, the old value on
        // the second is 20. The earlier note supplies the 10, which is what the row holds once the
        // transaction is undone.
        QVariant lido = campo->OldValue();
        if (antes)
            for (const entities::TValorDigitado& v : antes->valores)
                if (v.coluna == campo->FieldName())
                    lido = v.lido;
        g.valores.append({campo->FieldName(), campo->Value(), g.nova ? QVariant() : lido});
    }
    // Assigned last because antes points into m_papelGravado; replacing it earlier would leave the
    // loop reading a note that no longer exists.
    m_papelGravado = std::move(g);
}

// Puts the kept values on linha and returns true, or returns false and changes nothing when the
// kept row is of another role or entity or a dataset is not open.
bool TF_Entidade2_Detalhe::RetomaPapelRetido(Papel papel, TDataSet& linha)
{
    if (!m_papelRetido || m_papelRetido->papel != papel || !qryEntidade->Active() || qryEntidade->IsEmpty() ||
        m_papelRetido->entidade != qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger() || !linha.Active())
        return false;
    // Taken out and cleared before it is applied, so the kept row is used once: if placing it
    // throws, it is not offered again.
    const TPapelGravado retido = std::move(*m_papelRetido);
    m_papelRetido.reset();
    entities::PoeSobreAtual(linha, entities::ChaveDaLinha(linha), retido.valores, retido.nova,
                            entities::RegistroDoPapel(entities::InfoPapel(papel).titulo));
    return true;
}

// Gives up the failed transaction, keeps what was typed for a later save and tells the user. It
// ends in EAbort on each path and never returns normally. When dita is true the loss has already
// been told, and only a rollback error is still shown.
void TF_Entidade2_Detalhe::RetemAposFalha(const std::exception& causa, bool dita)
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // The failed transaction is given up here, never stored: rolled back, or forgotten when it was
    // lost with its connection (a commit would begin it again on a session the host opened since).
    // What it wrote of the datasets is pending again, kept below for the next save. A failure of
    // the rollback is said in this function's box.
    QString desfazer;
    // A rollback error is caught and turned into text, so that the typed values are still kept and
    // the user still gets the explanation below.
    try {
        if (db->InTransaction() || db->TransactionLost())
            db->Rollback();
    } catch (const std::exception& e) {
        desfazer = QStringLiteral(
                       "Ao desfazer a transação o banco de dados respondeu com o erro abaixo: abra a entidade de novo "
                       "para conferir o que está gravado.\r\r") +
                   QString::fromUtf8(e.what());
    }
    NotaContatosRetidos();
    if (m_papelGravado)
        m_papelRetido = std::move(m_papelGravado);
    // Moving from an optional leaves it engaged, so it has to be reset by hand, or the emptied
    // note would pass for a saved role. A row already in m_papelRetido stays there when there is
    // no new note.
    m_papelGravado.reset();
    // Read after the rollback, since that is when the undone writes are pending again. Retained
    // contacts alone are enough to put the entity back into edit.
    const bool entidade = (qryEntidade->Active() && qryEntidade->CachedChangesPending()) || m_contatosRetidos;
    if (entidade)
        RetomaEdicao();
    try {
        ProximaTransacao();
    } catch (const std::exception&) {
        // the connection is gone: the box below says it
    }
    if (dita) {
        if (!desfazer.isEmpty())
            ui::MessageBox(desfazer, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONERROR);
        throw EAbort();
    }
    if (!desfazer.isEmpty())
        desfazer.prepend(QStringLiteral("\r\r"));
    // The COMMIT was sent when the connection went: the server may hold it, and says so once the
    // connection is back.
    const auto* erro = dynamic_cast<const EDatabaseError*>(&causa);
    // A cause that is not a database error makes the cast null and counts as not in doubt, so the
    // text can then say that nothing was stored.
    const bool emDuvida = erro && erro->CommitOutcome() == TCommitOutcome::InDoubt;
    QString onde;
    if (m_papelRetido)
        onde = QStringLiteral("na tela \"%1\"%2")
                   .arg(QString::fromUtf8(entities::InfoPapel(m_papelRetido->papel).titulo),
                        entidade ? QStringLiteral(" e na entidade") : QString());
    // Only the role row is kept: what the screen's lists wrote at once went with the transaction.
    const QString listas = QStringLiteral("as inclusões, alterações e exclusões feitas nas listas dessa tela, se houve alguma,");
    // The role cases come first because onde already mentions the entity when both were kept. With
    // neither kept, the text stays empty and the boxes below adapt to that.
    QString mantido;
    if (m_papelRetido && emDuvida)
        mantido = QStringLiteral(
                      "O que foi digitado %1 foi mantido para o caso de o servidor não ter confirmado a gravação: quando a "
                      "conexão for restabelecida, clique em \"Detalhe\" de novo; se o servidor a confirmou, o sistema avisa "
                      "e nada é gravado de novo; se não, a tela abre com esses dados para gravá-los, e %2 precisam ser "
                      "feitas de novo.")
                      .arg(onde, listas);
    else if (m_papelRetido)
        mantido = QStringLiteral(
                      "Nada foi gravado. O que foi digitado %1 foi mantido: clique em \"Detalhe\" de novo para abri-la "
                      "com esses dados e gravá-los, ou saia sem gravá-los; %2 não foram mantidas e precisam ser feitas de "
                      "novo.")
                      .arg(onde, listas);
    else if (entidade && emDuvida)
        mantido = QStringLiteral(
            "O que foi digitado na entidade foi mantido na tela para o caso de o servidor não ter confirmado a gravação: "
            "quando a conexão for restabelecida, grave-a de novo; se o servidor a confirmou, o sistema avisa e nada é "
            "gravado de novo.");
    else if (entidade)
        mantido = QStringLiteral(
            "Nada foi gravado. O que foi digitado na entidade foi mantido na tela para ser gravado de "
            "novo.");
    if (ConexaoPerdida(causa)) {
        // The loss's own text, then what of the typing stays and where.
        QString texto = QString::fromUtf8(causa.what());
        if (!mantido.isEmpty())
            texto += QStringLiteral("\r\r") + mantido;
        // The rollback text is empty when the rollback went well; otherwise it already begins with
        // its own blank line, so it can be appended as it is.
        ui::MessageBox(texto + desfazer, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        throw EAbort();
    }
    // Refused: the server undid the transaction; what was not kept is to be done again.
    ui::MessageBox(QStringLiteral("Problemas ao confirmar as alterações no Banco.\r") +
                       (mantido.isEmpty() ? QStringLiteral("As alterações foram descartadas. Faça-as de novo, se ainda "
                                                           "forem precisas.")
                                          : mantido) +
                       QStringLiteral("\r\r") + QString::fromUtf8(causa.what()) + desfazer,
                   QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONERROR);
    throw EAbort();
}

// Removes the selected role after a confirmation. This method does not commit by itself: the
// deletes run in the entity's transaction, which is started here if none is open, as a savepoint
// needs one around it.
void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(QObject*)
{
    const int i = PapelSelecionado();
    if (i < 0)
        return;
    const auto& info = entities::Papeis()[i];
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db->InTransaction())
        db->StartTransaction();
    const int id = qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
    if (ui::MessageBox(QString::fromUtf8(info.pergunta), QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONQUESTION) ==
        ui::mrYes) {
        // The role's row, its link and the rancher's special regime, one unit: lost or refused at any
        // of them, none of them stays in the transaction, and the removal done again writes each once.
        // Plain statements: one that finds no row (an advisor known by its link row only) goes on.
        db->RunInSavepoint([&] {
            TQuery remove;
            remove.SetDatabaseName(QStringLiteral("Data_Base"));
            remove.SQL().SetText(QString::fromUtf8(info.remocao));
            TQuery* linha = qryTipos[i];
            // The removal takes its keys from the first row of the role query.
            linha->First();
            for (int p = 0; p < remove.ParamCount(); ++p) {
                TParam& param = remove.Params()[p];
                // The parameters are named after the columns with a four-character prefix:
                // OLD_ID_ENTIDADE reads the column ID_ENTIDADE. Without a role row, or when the
                // column is missing, that one parameter falls back to the entity's key and the
                // others are null.
                const QString campo = param.Name().mid(4);  // after OLD_
                TField* f = linha->IsEmpty() ? nullptr : linha->FindField(campo);
                param.SetDataType(ftFloat);
                param.SetValue(
                    f ? f->Value()
                      : (campo.compare(QLatin1String("ID_ENTIDADE"), Qt::CaseInsensitive) == 0 ? QVariant(id) : QVariant()));
            }
            remove.ExecSQL();
            TQuery link;
            link.SetDatabaseName(QStringLiteral("Data_Base"));
            link.SQL().SetText(
                QStringLiteral("DELETE /*PRG#4370*/ FROM\n  TAVRO_VEN.RELACIONAMENTO_ENTIDADE\nWHERE\n"
                               "  ID_ENTIDADE = :OLD_ID_ENTIDADE AND\n  ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE\n "));
            link.ParamByName(QStringLiteral("OLD_ID_ENTIDADE")).SetAsFloat(id);
            // The link table is shared by the roles, so the type key is needed to leave the
            // entity's other links in place.
            link.ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(entities::ChaveTipo(*Q_Parametro_Setup, info.papel));
            link.ExecSQL();
            if (info.papel == Papel::Pecuarista) {
                TQuery regime;
                regime.SetDatabaseName(QStringLiteral("Data_Base"));
                regime.SQL().SetText(
                    QStringLiteral("update /*PRG#4370*/ tavro_ven.entidade \n   set regime_especial = 0 \n"
                                   " where id_entidade = :id_entidade"));
                regime.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(id);
                regime.ExecSQL();
            }
        });
        // Hidden only after the whole unit has gone through; an error in it leaves the panel as it
        // was.
        if (info.papel == Papel::Pecuarista)
            pnlRegimeEspecial->setVisible(false);
    }
    // Runs after a no as well, so the panel is reloaded from the database whatever the answer.
    PreparaDetalhe(id, false);
}

void TF_Entidade2_Detalhe::qryClienteNewRecord(TDataSet* d)
{
    // Set when the row is created, so a value chosen later on the client screen replaces it.
    d->FieldByName(QStringLiteral("TIPO_TROCA"))->SetAsString(QStringLiteral("ND"));
}
