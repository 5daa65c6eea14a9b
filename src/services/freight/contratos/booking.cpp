// Contracts of the booking tree (members always sent, in the contract's own order) and its answer record.
// Namespaces: Dominio.ObjetosDeValor.WebService.Carga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Describes the booking messages as constant data: one table of members for each contract, then a
// list that ties each table to its XML name and namespace. Contracts refer to one another by type
// name, so Booking leads to its status, portage and container, and these to the tables below them.
// GrupoBooking is the only way out of the file. In these tables int, dateTime and boolean members
// are marked SemNil, while strings and nested contracts are Nil; a new member should keep to that
// pairing.
constexpr Membro kBooking[] = {
    {u"ProtocolReferenceIntegration", u"string", {}, Sempre, Nil},
    {u"ClientReference", u"string", {}, Sempre, Nil},
    {u"Reference", u"string", {}, Sempre, Nil},
    {u"ModeOfTransport", u"int", {}, Sempre, SemNil},
    {u"TypeOfTransport", u"int", {}, Sempre, SemNil},
    {u"Status", u"BookingStatus", {}, Sempre, Nil},
    {u"Portage", u"BookingPortage", {}, Sempre, Nil},
    {u"Container", u"BookingContainer", {}, Sempre, Nil},
};

// Both transport branches are Sempre and Nil, so neither depends on the other or on the mode given
// in Booking.
constexpr Membro kBookingStatus[] = {
    {u"ShipmentStatus", u"int", {}, Sempre, SemNil},
    {u"StatusMaritme", u"BookingStatusMaritme", {}, Sempre, Nil},
    {u"StatusAir", u"BookingStatusAir", {}, Sempre, Nil},
};

// The names are part of the message and must stay letter for letter as they are, StatusMaritme
// included. The fields match kBookingStatusAir in name and order, with StatusRemarks added at the
// end.
constexpr Membro kBookingStatusMaritme[] = {
    {u"StatusCode", u"string", {}, Sempre, Nil},        {u"StatusDateTime", u"dateTime", {}, Sempre, SemNil},
    {u"UTCTimeDifference", u"string", {}, Sempre, Nil}, {u"StatusLocation", u"string", {}, Sempre, Nil},
    {u"StatusRemarks", u"string", {}, Sempre, Nil},
};

constexpr Membro kBookingStatusAir[] = {
    {u"StatusCode", u"string", {}, Sempre, Nil},
    {u"StatusDateTime", u"dateTime", {}, Sempre, SemNil},
    {u"UTCTimeDifference", u"string", {}, Sempre, Nil},
    {u"StatusLocation", u"string", {}, Sempre, Nil},
};

constexpr Membro kBookingPortage[] = {
    {u"Freight", u"BookingPortageFreight", {}, Sempre, Nil},
    {u"RoutingInformation", u"BookingPortageRoutingInformation", {}, Sempre, Nil},
    {u"CargoDetails", u"BookingPortageCargoDetails", {}, Sempre, Nil},
};

constexpr Membro kBookingPortageFreight[] = {
    {u"BookingDate", u"dateTime", {}, Sempre, SemNil},
    {u"BookingNumber", u"int", {}, Sempre, SemNil},
    {u"Despachante", u"string", {}, Sempre, Nil},
    {u"PortOfLoading", u"string", {}, Sempre, Nil},
    {u"PortOfLoadingETS", u"dateTime", {}, Sempre, SemNil},
    {u"PortOfDischargeETA", u"dateTime", {}, Sempre, SemNil},
    {u"RevisionOfDeparture", u"dateTime", {}, Sempre, SemNil},
    {u"Departure", u"dateTime", {}, Sempre, SemNil},
    {u"RevisionArrival", u"dateTime", {}, Sempre, SemNil},
    {u"FinalArrival", u"dateTime", {}, Sempre, SemNil},
    {u"GateOutDestination", u"dateTime", {}, Sempre, SemNil},
    {u"ShippingLineSCACCode", u"string", {}, Sempre, Nil},
    {u"OceanBLNo", u"string", {}, Sempre, Nil},
    {u"VoyageNo", u"string", {}, Sempre, Nil},
    {u"VesselName", u"string", {}, Sempre, Nil},
    {u"ShipmentMovement", u"int", {}, Sempre, SemNil},
    {u"CargoDeadline", u"dateTime", {}, Sempre, SemNil},
    {u"DraftDeadline", u"dateTime", {}, Sempre, SemNil},
};

// Names shared with kBookingPortageFreight do not share a type: VoyageNo is an int here and a
// string there, and PortOfLoading is a dateTime here and a string there. Copying a member from one
// table to the other would change what is sent.
constexpr Membro kBookingPortageRoutingInformation[] = {
    {u"RoutingCode", u"int", {}, Sempre, SemNil},          {u"VoyageNo", u"int", {}, Sempre, SemNil},
    {u"VesselName", u"string", {}, Sempre, Nil},           {u"PortOfoadingLocation", u"string", {}, Sempre, Nil},
    {u"PortOfLoading", u"dateTime", {}, Sempre, SemNil},   {u"PortOfDischargLocation", u"string", {}, Sempre, Nil},
    {u"PortOfDischarge", u"dateTime", {}, Sempre, SemNil},
};

constexpr Membro kBookingPortageCargoDetails[] = {
    {u"TotalNumberOfPackages", u"int", {}, Sempre, SemNil},
};

// The member's type is the contract itself and not an ArrayOf type, so one Booking describes one
// container.
constexpr Membro kBookingContainer[] = {
    {u"ContainerDetails", u"BookingContainerDetails", {}, Sempre, Nil},
};

constexpr Membro kBookingContainerDetails[] = {
    {u"EmptyGate", u"dateTime", {}, Sempre, SemNil},     {u"TerminalName", u"string", {}, Sempre, Nil},
    {u"ContainerAtCY", u"dateTime", {}, Sempre, SemNil}, {u"ContainerNumber", u"string", {}, Sempre, Nil},
    {u"SealNumber", u"string", {}, Sempre, Nil},         {u"EmptyGateInDestination", u"dateTime", {}, Sempre, SemNil},
};

// This is the one table here marked Quando instead of Sempre, and no member of the Booking tree
// refers to it.
constexpr Membro kRetornoBooking[] = {
    {u"CodigoMensagem", u"int", {}, Quando, SemNil},
    {u"Mensagem", u"string", {}, Quando, Nil},
    {u"ProtocoloReferencia", u"string", {}, Quando, Nil},
    {u"Status", u"boolean", {}, Quando, SemNil},
};

// A contract named as a member's type needs its own entry here under exactly that name; adding the
// table alone does not put it in the group. Ten entries form the tree under Booking, and
// RetornoBooking stands beside it.
constexpr Contrato kContratos[] = {
    {u"Booking", nsWSCarga, kBooking},
    {u"BookingStatus", nsWSCarga, kBookingStatus},
    {u"BookingStatusMaritme", nsWSCarga, kBookingStatusMaritme},
    {u"BookingStatusAir", nsWSCarga, kBookingStatusAir},
    {u"BookingPortage", nsWSCarga, kBookingPortage},
    {u"BookingPortageFreight", nsWSCarga, kBookingPortageFreight},
    {u"BookingPortageRoutingInformation", nsWSCarga, kBookingPortageRoutingInformation},
    {u"BookingPortageCargoDetails", nsWSCarga, kBookingPortageCargoDetails},
    {u"BookingContainer", nsWSCarga, kBookingContainer},
    {u"BookingContainerDetails", nsWSCarga, kBookingContainerDetails},
    {u"RetornoBooking", nsWSCarga, kRetornoBooking},
};

}  // namespace

// The group is a compile-time constant over tables of static lifetime, so the reference stays
// valid for the whole run and can be used even while other statics are being set up.
const Grupo& GrupoBooking()
{
    static constexpr Grupo g{u"Booking", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
