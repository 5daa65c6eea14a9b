#pragma once
// A row typed over a save that stored nothing, put on the row as the database now holds it: only
// the columns the clerk changed are written over it; a column another user changed too shows the
// clerk's value and one box names what that user stored; a row removed meanwhile is said and
// inserted again only when the clerk confirms. Shared by the row the role panel keeps after its
// commit stored nothing and by the save done again after a failed one (the role screens, the
// entity detail).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;
class TQuery;

namespace tavro::entities {

// One column of a typed row: its value as typed and as read before the clerk typed it.
struct TValorDigitado {
    QString coluna;
    QVariant digitado;
    QVariant lido;
};

// The columns the update object of ds finds its row by (its modify statement's :OLD_ parameters).
QStringList ChaveDaLinha(const TDataSet& ds);

// What became of a typed row put on the row the database holds.
enum class TRetomada {
    Posta,      // on the screen with nothing another user changed too
    Conferir,   // on the screen, a column another user changed too said in the box
    Declinada,  // removed meanwhile, not inserted again: nothing typed is on the screen
};

// valores, typed on the row of key chave (nova: a row the database never held), put on linha, read
// as the database holds it now: the row of the key into edit with only the columns whose typed
// value differs from the one read written over it, or, when the database holds none, a new row with
// everything typed (a row removed meanwhile only once the clerk confirms). registro names the row
// in the boxes ("o registro da tela \"Cliente\" desta entidade").
TRetomada PoeSobreAtual(TDataSet& linha, const QStringList& chave, const QList<TValorDigitado>& valores, bool nova,
                        const QString& registro);

// The row q shows, typed over a save that failed and pending again, put on the row as the server
// holds it now (PoeSobreAtual): what its controls still hold handed over first, then read with q's
// own statement apart from q, whose typing is let go only once that read has answered; a row whose
// typing left it as read takes the server's values with nothing over them. Posta also when q
// shows no row or a new one.
TRetomada RetomaSobreAtual(TQuery& q, const QString& registro);

// The edit a failed save put back on ds (retomada) holds nothing to save: no change cached, no
// field changed since; the server stored that save after all and nothing was typed since.
bool RetomadaSemNada(bool retomada, const TDataSet& ds);

// The row of a role's screen, as PoeSobreAtual names it.
QString RegistroDoPapel(const char* titulo);

}  // namespace tavro::entities
